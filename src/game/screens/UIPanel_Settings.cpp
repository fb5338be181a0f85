/*
 * Opens links, the language dialog and the audio toggles from its buttons, and closes itself in
 * two stages. ClickClose sets closing_, starts the reverse animation and leaves the pop to a
 * callback that runs at its end. Audio state is drawn by the two value handlers, first from the
 * current setting and then through a subscription that lasts from OnEnable to OnDisable.
 */
#include "game/screens/UIPanel_Settings.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/platform/UrlHelper.h"
#include "game/screens/AudioSwitches.h"
#include "game/screens/BackKey.h"
#include "game/screens/FieldRefs.h"
#include "game/screens/GameScreenControls.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/DialogTranslateAnim.h"
#include "game/ui/UIPanelHelper.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_Settings)

void UIPanel_Settings::Init() {
    _dialogTranslateAnim = gameObject()->GetComponent<DialogTranslateAnim>();
    if (DialogTranslateAnim* anim = _dialogTranslateAnim.get()) anim->PlayForward(0, nullptr);
    // Skips a button the prefab left empty; fn is auto because each lambda has its own type.
    auto wire = [](const engine::Ref<engine::Button>& button, auto fn) {
        if (engine::Button* b = button.get()) b->onClick.AddListener(fn);
    };
    wire(btClose, [this] { ClickClose(); });
    wire(btFeedback, [this] { ClickFeedback(); });
    wire(btPrivacy, [this] { ClickPrivacy(); });
    wire(btTerms, [this] { ClickTerms(); });
    wire(btLanguage, [this] { ClickLanguage(); });
    // Both buttons of a pair toggle, as only the handlers decide how the pair looks.
    wire(btMusicOn, [this] { ClickMusic(); });
    wire(btMusicOff, [this] { ClickMusic(); });
    wire(btSoundOn, [this] { ClickSound(); });
    wire(btSoundOff, [this] { ClickSound(); });
    AudioSwitches::ShowCurrent([this](bool v) { MusicValueChange(v); },
                               [this](bool v) { SoundValueChange(v); });
}

void UIPanel_Settings::OnEnable() {
    audioSwitches_.Subscribe([this](bool v) { MusicValueChange(v); },
                             [this](bool v) { SoundValueChange(v); });
}

void UIPanel_Settings::OnDisable() {
    audioSwitches_.Unsubscribe();
}

void UIPanel_Settings::Update() {
    engine::Button* close = btClose.get();
    // While the dialog is fading out, closing_ stops the test early, so the back key is not
    // consumed here. Consume comes last for the same reason: a missing or unusable close button
    // leaves the key alone.
    if (!closing_ && close && GameScreenControls::Usable(close->gameObject()) &&
        BackKey::Consume(world()))
        ClickClose();
}

void UIPanel_Settings::ClickClose() {
    // A second click during the fade would otherwise send another event and start the animation
    // again.
    if (closing_) return;
    closing_ = true;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::SettingClose);
    // The callback may run after the panel is destroyed, so it holds a Ref it can test instead of
    // a bare this.
    engine::Ref<UIPanel_Settings> self = this;
    auto pop = [self] {
        // Only this dialog: whatever was pushed over it meanwhile stays.
        UIPanelManager* manager = UIPanelManager::Instance();
        // The checks run when the fade ends, not at the click, because the stack may have changed
        // in between. The empty test must come before TopPanel.
        if (!self || !manager || manager->stack().empty() ||
            manager->TopPanel().panel.get() != self.get())
            return;
        manager->Pop({});
    };
    // With no animation component there is no end to wait for, so the pop happens at once.
    if (DialogTranslateAnim* anim = _dialogTranslateAnim.get())
        anim->PlayBackwards(pop);
    else
        pop();
}

void UIPanel_Settings::ClickFeedback() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::SettingFeedback);
    UrlHelper::Email();
}

void UIPanel_Settings::ClickPrivacy() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::SettingPrivacy);
    UrlHelper::Privacy();
}

void UIPanel_Settings::ClickTerms() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::SettingTerms);
    UrlHelper::Terms();
}

void UIPanel_Settings::ClickMusic() {
    AudioSwitches::ToggleMusic(ButtonPosition::SettingMusic);
}

void UIPanel_Settings::ClickSound() {
    AudioSwitches::ToggleSound(ButtonPosition::SettingSound);
}

void UIPanel_Settings::ClickLanguage() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::SettingLanguage);
    // Settings is not popped here, so it remains on the stack beneath the language dialog.
    UIPanelHelper::Instance().PushLanguage();
}

void UIPanel_Settings::MusicValueChange(bool enable) {
    AudioSwitches::Show(btMusicOn.get(), btMusicOff.get(), enable);
}

void UIPanel_Settings::SoundValueChange(bool enable) {
    AudioSwitches::Show(btSoundOn.get(), btSoundOff.get(), enable);
}

bool UIPanel_Settings::Deserialize(engine::FieldReader& reader) {
    // Reading stops at the first field that fails, and the refs after it stay unset.
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "btClose", btClose) &&
           ReadRef(reader, "btFeedback", btFeedback) && ReadRef(reader, "btPrivacy", btPrivacy) &&
           ReadRef(reader, "btTerms", btTerms) && ReadRef(reader, "btLanguage", btLanguage) &&
           ReadRef(reader, "btMusicOn", btMusicOn) && ReadRef(reader, "btMusicOff", btMusicOff) &&
           ReadRef(reader, "btSoundOn", btSoundOn) && ReadRef(reader, "btSoundOff", btSoundOff);
}
