#pragma once
#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
}
class DialogTranslateAnim;

// The smallest real dialog: slides in when pushed, and its close button
// fades it out and pops it. Used by the UI sample and its screenshots.
//
// Prefab fields: "anim" (DialogTranslateAnim), "btClose" (a Button).
class SampleDialogPanel : public BaseUIPanel {
  public:
    engine::Ref<DialogTranslateAnim> anim;
    engine::Ref<engine::Button> btClose;

    void Init() override;
    bool Deserialize(engine::FieldReader& reader) override;
};
