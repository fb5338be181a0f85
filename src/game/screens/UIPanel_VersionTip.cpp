/*
 * Runs a panel with two ways on: one button reports its click and quits, the other reports its
 * click and opens an e-mail. Deserialize fills the button references and Init attaches the
 * listeners, so the references must be read first; Init skips a button or animation that is
 * absent.
 */
#include "game/screens/UIPanel_VersionTip.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/platform/UrlHelper.h"
#include "game/screens/AppQuit.h"
#include "game/screens/FieldRefs.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/DialogTranslateAnim.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_VersionTip)

void UIPanel_VersionTip::Init() {
    _dialogTranslateAnim = gameObject()->GetComponent<DialogTranslateAnim>();
    if (DialogTranslateAnim* anim = _dialogTranslateAnim.get()) anim->PlayForward(0, nullptr);
    if (engine::Button* bt = btExit.get()) bt->onClick.AddListener([this] { ClickExit(); });
    if (engine::Button* bt = btEmail.get()) bt->onClick.AddListener([this] { ClickEmail(); });
}

void UIPanel_VersionTip::ClickExit() {
    // The click is reported before Quit, since nothing placed after it can count on running.
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::VersionExit);
    AppQuit::Quit();
}

void UIPanel_VersionTip::ClickEmail() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::VersionContact);
    UrlHelper::Email();
}

bool UIPanel_VersionTip::Deserialize(engine::FieldReader& reader) {
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "btExit", btExit) &&
           ReadRef(reader, "btEmail", btEmail);
}
