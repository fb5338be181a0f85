#pragma once
#include <cstdint>

#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The screen after a passed level: next level, replay, or home to the level
// list. Plays the applause once. The pass is already stored when it opens.
//
// Arguments: [level index (int32)]. Prefab fields: "ivBg" (Image), "btNext",
// "btHome", "btRestart" (Button), "tvLevel" (Text, optional: "Level N").
class UIPanel_GameSuccess : public BaseUIPanel {
  public:
    engine::Ref<engine::Image> ivBg;
    engine::Ref<engine::Button> btNext;
    engine::Ref<engine::Button> btHome;
    engine::Ref<engine::Button> btRestart;
    engine::Ref<engine::Text> tvLevel;

    void SetArguments(const ObjectArray& arguments) override;
    void Init() override;
    bool Deserialize(engine::FieldReader& reader) override;

    int levelIndex() const { return _levelIndex; }

  private:
    void ClickNext();
    void ClickHome();
    void ClickRestart();
    // One way out: a second tap in the same frame must not navigate again.
    bool Leave();

    int32_t _levelIndex = 0;
    bool _left = false;
};
