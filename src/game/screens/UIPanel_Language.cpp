/*
 * Slides the language dialog in at Init and, on close, hands the same animation to DialogClose,
 * which fades it and pops the panel.
 */
#include "game/screens/UIPanel_Language.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/screens/DialogClose.h"
#include "game/screens/FieldRefs.h"
#include "game/ui/DialogTranslateAnim.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_Language)

void UIPanel_Language::Init() {
    _dialogTranslateAnim = gameObject()->GetComponent<DialogTranslateAnim>();
    // The animation is optional: without one the dialog opens with no entrance, and ClickClose
    // passes null on.
    if (DialogTranslateAnim* anim = _dialogTranslateAnim.get()) anim->PlayForward(0, nullptr);
    if (engine::Button* bt = btClose.get()) bt->onClick.AddListener([this] { ClickClose(); });
}

void UIPanel_Language::ClickClose() {
    DialogClose::FadeAndPop(_dialogTranslateAnim.get(), {});
}

bool UIPanel_Language::Deserialize(engine::FieldReader& reader) {
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "btClose", btClose);
}
