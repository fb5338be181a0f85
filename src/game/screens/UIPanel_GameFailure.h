#pragma once
#include <cstdint>

#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The screen after a lost level: replay, or home to the level list.
//
// Arguments: [level index (int32)]. Prefab fields: "ivBg" (Image),
// "btRestart", "btHome" (Button), "tvLevel" (Text, optional: "Level N").
class UIPanel_GameFailure : public BaseUIPanel {
  public:
    engine::Ref<engine::Image> ivBg;
    engine::Ref<engine::Button> btRestart;
    engine::Ref<engine::Button> btHome;
    engine::Ref<engine::Text> tvLevel;

    void SetArguments(const ObjectArray& arguments) override;
    void Init() override;
    bool Deserialize(engine::FieldReader& reader) override;

    int levelIndex() const { return _levelIndex; }

  private:
    void ClickRestart();
    void ClickHome();
    bool Leave();

    int32_t _levelIndex = 0;
    bool _left = false;
};
