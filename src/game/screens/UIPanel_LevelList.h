#pragma once
#include <memory>

#include "engine/scene/Object.h"
#include "game/gameplay/LevelListConfig.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class UIElement_LevelList;

// The home screen: every level of its list as a tile. It is set aside while a
// level is played and refreshes its tiles when it comes back or when a
// dialog over it closes.
//
// Prefab fields: "ivBg" (Image), "uiElementLevelList" (UIElement_LevelList),
// "levelListConfig" (resource path of the level list), "btTest" (Button,
// hidden when the panel opens; a debug build reaches the test panel with F9,
// see TestPanelKey).
class UIPanel_LevelList : public BaseUIPanel {
  public:
    engine::Ref<engine::Image> ivBg;
    engine::Ref<UIElement_LevelList> uiElementLevelList;
    std::shared_ptr<const LevelListConfig> levelListConfig;
    engine::Ref<engine::Button> btTest;

    void Init() override;
    void OnPopNext() override;
    void OnReactive(const ObjectArray& arguments) override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickTest();
};
