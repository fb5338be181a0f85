/*
 * Ties pairs of on and off buttons to the audio manager's music and sound settings. ShowCurrent
 * gives the handlers the present state and Subscribe the later changes. A toggle never calls the
 * handlers itself; they hear of it through the manager's change event.
 */
#include "game/screens/AudioSwitches.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/gameplay/AudioManager.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/BuriedPointHelper.h"

namespace {
const char* Word(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void AudioSwitches::Show(engine::Button* on, engine::Button* off, bool value) {
    if (on) on->gameObject()->SetActive(value);
    if (off) off->gameObject()->SetActive(!value);
}

void AudioSwitches::ShowCurrent(const Handler& music, const Handler& sound) {
    AudioManager* audio = AudioManager::Instance();
    music(audio ? audio->music() : true);
    sound(audio ? audio->sound() : true);
}

void AudioSwitches::Subscribe(Handler music, Handler sound) {
    AudioManager* audio = AudioManager::Instance();
    // music_ stands for both subscriptions, as they are made and dropped together. Without a
    // manager the handlers are not kept, and a later call can still subscribe.
    if (!audio || music_) return;
    music_ = audio->onMusicValueChange.Subscribe(std::move(music));
    sound_ = audio->onSoundValueChange.Subscribe(std::move(sound));
}

void AudioSwitches::Unsubscribe() {
    AudioManager* audio = AudioManager::Instance();
    if (audio && music_) {
        audio->onMusicValueChange.Unsubscribe(music_);
        audio->onSoundValueChange.Unsubscribe(sound_);
    }
    // Cleared even when the manager is gone, so that Subscribe works again afterwards.
    music_ = sound_ = 0;
}

void AudioSwitches::ToggleMusic(std::string_view position) {
    // The tap is reported even when there is no manager to act on it.
    BuriedPointHelper::Instance().AllButtonClick(position);
    AudioManager* audio = AudioManager::Instance();
    if (!audio) {
        engine::Log::Warning("Music switch: no audio manager");
        return;
    }
    audio->ToggleMusic();
    // The state is read after the toggle: switching from on to off sends "False".
    BuriedPointHelper::Instance().Event(AnalyticsEvent::ChangMusic,
                                        {{"enable", Word(audio->music())}});
}

void AudioSwitches::ToggleSound(std::string_view position) {
    BuriedPointHelper::Instance().AllButtonClick(position);
    AudioManager* audio = AudioManager::Instance();
    if (!audio) {
        engine::Log::Warning("Sound switch: no audio manager");
        return;
    }
    audio->ToggleSound();
    BuriedPointHelper::Instance().Event(AnalyticsEvent::ChangSound,
                                        {{"enable", Word(audio->sound())}});
}
