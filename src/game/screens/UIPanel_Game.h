#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "game/core/ObjectArray.h"
#include "game/gameplay/LevelConfig.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class BaseLevel;
class GameScreenControls;
class OnPointerListener;
class PlayerController;

// The screen a level is played on: builds the level, connects the on-screen
// controls to the character, opens the hint and pause dialogs with game time
// stopped, listens for the level's outcome and its control changes, reports
// the level's start, pass and failure, and hands over to a result panel.
//
// Arguments: [level index (int32), level (shared_ptr<const LevelConfig>)].
// Prefab fields: "btLeft", "btRight", "btJump" (OnPointerListener), "btTip",
// "btPause" (Button), "tvLevel" (Text, optional: "Level N"), "controls"
// (GameScreenControls, optional: keyboard and pads).
class UIPanel_Game : public BaseUIPanel {
  public:
    engine::Ref<OnPointerListener> btLeft;
    engine::Ref<OnPointerListener> btRight;
    engine::Ref<OnPointerListener> btJump;
    engine::Ref<engine::Button> btTip;
    engine::Ref<engine::Button> btPause;
    engine::Ref<engine::Text> tvLevel;
    engine::Ref<GameScreenControls> controls;

    void SetArguments(const ObjectArray& arguments) override;
    void Init() override;
    void OnPop() override;

    void OnEnable() override;
    void OnDisable() override;
    bool Deserialize(engine::FieldReader& reader) override;

    void GameHandler(const std::string& type, const ObjectArray& args);

    BaseLevel* level() const { return _level.get(); }
    int levelIndex() const { return _levelIndex; }
    bool tipOpen() const { return _tip; }

  private:
    PlayerController* Player() const;
    // The number players see and analytics receive: index + 1.
    std::string LevelNumber() const;
    void EventLevelSuccess();
    void EventLevelFailure();
    void ClickJump();
    void ClickTip();
    void ClickPause();
    void OnTipResult(const ObjectArray& args);
    void OnPauseResult(const ObjectArray& args);
    void SetControlActive(OnPointerListener* control, const ObjectArray& args);
    void CloseDialogsOver();
    void CountDeath();
    void Restart();

    engine::Ref<BaseLevel> _level;
    engine::Ref<engine::GameObject> levelObject_;
    int32_t _levelIndex = 0;
    std::shared_ptr<const LevelConfig> _levelConfig;
    bool _tip = false;
    double _startTime = 0;
    bool listening_ = false;
    bool deathCounted_ = false;
    std::string failureCause_;  // phrase key for the failure screen
};
