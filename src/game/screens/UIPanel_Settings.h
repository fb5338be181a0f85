#pragma once
#include "engine/scene/Object.h"
#include "game/screens/AudioSwitches.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
}
class DialogTranslateAnim;

// The settings dialog of the top bar: music and sound switches, feedback
// e-mail, privacy policy, terms of service and the language dialog. Its close
// fades it out and pops it when the fade ends.
//
// Prefab fields: "btClose", "btFeedback", "btPrivacy", "btTerms",
// "btLanguage", "btMusicOn", "btMusicOff", "btSoundOn", "btSoundOff"
// (Button); a DialogTranslateAnim on the panel's own object.
class UIPanel_Settings : public BaseUIPanel {
  public:
    engine::Ref<engine::Button> btClose;
    engine::Ref<engine::Button> btFeedback;
    engine::Ref<engine::Button> btPrivacy;
    engine::Ref<engine::Button> btTerms;
    engine::Ref<engine::Button> btLanguage;
    engine::Ref<engine::Button> btMusicOn;
    engine::Ref<engine::Button> btMusicOff;
    engine::Ref<engine::Button> btSoundOn;
    engine::Ref<engine::Button> btSoundOff;

    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickClose();
    void ClickFeedback();
    void ClickPrivacy();
    void ClickTerms();
    void ClickMusic();
    void ClickSound();
    void ClickLanguage();
    void MusicValueChange(bool enable);
    void SoundValueChange(bool enable);

    engine::Ref<DialogTranslateAnim> _dialogTranslateAnim;
    AudioSwitches audioSwitches_;
    bool closing_ = false;
};
