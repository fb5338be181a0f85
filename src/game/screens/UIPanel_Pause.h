#pragma once
#include "engine/scene/Object.h"
#include "game/screens/AudioSwitches.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
}
class DialogTranslateAnim;

// The game screen's pause dialog, opened with game time stopped: resume
// (close), restart, home, and the music and sound switches. Pops at once
// with [ResultPause "Home"], [ResultPause "Restart"] or nothing.
//
// Prefab fields: "btClose", "btHome", "btMusicOn", "btMusicOff",
// "btRestart", "btSoundOn", "btSoundOff" (Button); a DialogTranslateAnim on
// the panel's own object.
class UIPanel_Pause : public BaseUIPanel {
  public:
    engine::Ref<engine::Button> btClose;
    engine::Ref<engine::Button> btHome;
    engine::Ref<engine::Button> btMusicOn;
    engine::Ref<engine::Button> btMusicOff;
    engine::Ref<engine::Button> btRestart;
    engine::Ref<engine::Button> btSoundOn;
    engine::Ref<engine::Button> btSoundOff;

    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickClose();
    void ClickHome();
    void ClickMusic();
    void ClickRestart();
    void ClickSound();
    void OnMusicValueChaneHandler(bool value);
    void OnSoundValueChaneHandler(bool value);
    void PopWith(const ObjectArray& result);

    engine::Ref<DialogTranslateAnim> _dialogTranslateAnim;
    AudioSwitches audioSwitches_;
    bool closed_ = false;
};
