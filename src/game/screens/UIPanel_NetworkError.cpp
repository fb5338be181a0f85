/*
 * Plays the opening animation and wires the retry button, whose click hands the close over to
 * DialogClose with a result of true.
 */
#include "game/screens/UIPanel_NetworkError.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/screens/DialogClose.h"
#include "game/screens/FieldRefs.h"
#include "game/ui/DialogTranslateAnim.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_NetworkError)

void UIPanel_NetworkError::Init() {
    _dialogTranslateAnim = gameObject()->GetComponent<DialogTranslateAnim>();
    // An object without the animation component leaves the ref empty, and the dialog then opens
    // without animation.
    if (DialogTranslateAnim* anim = _dialogTranslateAnim.get()) anim->PlayForward(0, nullptr);
    if (engine::Button* bt = btRetry.get()) bt->onClick.AddListener([this] { ClickRetry(); });
}

void UIPanel_NetworkError::ClickRetry() {
    DialogClose::FadeAndPop(_dialogTranslateAnim.get(), {true});
}

bool UIPanel_NetworkError::Deserialize(engine::FieldReader& reader) {
    // The first failing read ends the chain and rejects the panel.
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "btRetry", btRetry);
}
