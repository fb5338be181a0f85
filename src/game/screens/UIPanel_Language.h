#pragma once
#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
}
class DialogTranslateAnim;

// Lets the player pick the display language; its items (UIElement_LanguageItem)
// are placed in the dialog's asset, one per language.
//
// Prefab fields: "btClose" (Button). The DialogTranslateAnim sits on the root.
class UIPanel_Language : public BaseUIPanel {
  public:
    engine::Ref<engine::Button> btClose;

    void Init() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickClose();

    engine::Ref<DialogTranslateAnim> _dialogTranslateAnim;
};
