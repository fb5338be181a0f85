/*
 * Turns each button click into an analytics event and, for close, home and restart, into one pop
 * of the dialog with a result. The closed_ flag is shared by those three paths, so the first one
 * taken wins. The audio buttons only ask AudioSwitches to toggle; the two value handlers draw the
 * state, both at opening and through the subscription held while the panel is enabled.
 */
#include "game/screens/UIPanel_Pause.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/GlobalConstant.h"
#include "game/screens/AudioSwitches.h"
#include "game/screens/BackKey.h"
#include "game/screens/FieldRefs.h"
#include "game/screens/GameScreenControls.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/DialogTranslateAnim.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_Pause)

void UIPanel_Pause::Init() {
    _dialogTranslateAnim = gameObject()->GetComponent<DialogTranslateAnim>();
    if (DialogTranslateAnim* anim = _dialogTranslateAnim.get()) anim->PlayForward(0, nullptr);
    if (engine::Button* b = btClose.get()) b->onClick.AddListener([this] { ClickClose(); });
    if (engine::Button* b = btHome.get()) b->onClick.AddListener([this] { ClickHome(); });
    if (engine::Button* b = btRestart.get()) b->onClick.AddListener([this] { ClickRestart(); });
    // The on and off buttons of a pair share one toggle, so it does not matter which of them is
    // showing when it is tapped.
    for (engine::Button* b : {btMusicOn.get(), btMusicOff.get()})
        if (b) b->onClick.AddListener([this] { ClickMusic(); });
    for (engine::Button* b : {btSoundOn.get(), btSoundOff.get()})
        if (b) b->onClick.AddListener([this] { ClickSound(); });
    // The opening state goes through the same handlers as later changes, so both are drawn alike.
    AudioSwitches::ShowCurrent([this](bool v) { OnMusicValueChaneHandler(v); },
                               [this](bool v) { OnSoundValueChaneHandler(v); });
}

void UIPanel_Pause::OnEnable() {
    // The handlers capture a bare this, so OnDisable must end the subscription before the panel
    // can go away.
    audioSwitches_.Subscribe([this](bool v) { OnMusicValueChaneHandler(v); },
                             [this](bool v) { OnSoundValueChaneHandler(v); });
}

void UIPanel_Pause::OnDisable() {
    audioSwitches_.Unsubscribe();
}

void UIPanel_Pause::Update() {
    engine::Button* close = btClose.get();
    // Consume stands last on purpose: the back key is used up only when the close button exists
    // and is usable.
    if (close && GameScreenControls::Usable(close->gameObject()) && BackKey::Consume(world()))
        ClickClose();
}

void UIPanel_Pause::ClickClose() {
    // Testing the flag before the event is sent keeps a double tap from being counted twice.
    if (closed_) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::PauseClose);
    PopWith({});
}

void UIPanel_Pause::ClickHome() {
    if (closed_) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::PauseHome);
    PopWith({GlobalConstant::Name(GlobalConstant::ResultPause::Home)});
}

void UIPanel_Pause::ClickRestart() {
    if (closed_) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::PauseRestart);
    PopWith({GlobalConstant::Name(GlobalConstant::ResultPause::Restart)});
}

void UIPanel_Pause::ClickMusic() {
    AudioSwitches::ToggleMusic(ButtonPosition::PauseMusic);
}

void UIPanel_Pause::ClickSound() {
    AudioSwitches::ToggleSound(ButtonPosition::PauseSound);
}

void UIPanel_Pause::OnMusicValueChaneHandler(bool value) {
    AudioSwitches::Show(btMusicOn.get(), btMusicOff.get(), value);
}

void UIPanel_Pause::OnSoundValueChaneHandler(bool value) {
    AudioSwitches::Show(btSoundOn.get(), btSoundOff.get(), value);
}

// Only this dialog: a second tap in the same frame must not pop the game
// screen under it.
void UIPanel_Pause::PopWith(const ObjectArray& result) {
    // Set before the checks below, and not reset in this class, so later clicks do nothing even if
    // this call pops nothing.
    closed_ = true;
    UIPanelManager* manager = UIPanelManager::Instance();
    // The empty test has to precede TopPanel, which needs a panel on the stack.
    if (!manager || manager->stack().empty() || manager->TopPanel().panel.get() != this) return;
    manager->Pop(result);
}

bool UIPanel_Pause::Deserialize(engine::FieldReader& reader) {
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "btClose", btClose) &&
           ReadRef(reader, "btHome", btHome) && ReadRef(reader, "btMusicOn", btMusicOn) &&
           ReadRef(reader, "btMusicOff", btMusicOff) && ReadRef(reader, "btRestart", btRestart) &&
           ReadRef(reader, "btSoundOn", btSoundOn) && ReadRef(reader, "btSoundOff", btSoundOff);
}
