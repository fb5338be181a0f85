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

void AudioSwitches::ToggleMusic(std::string_view position) {
    BuriedPointHelper::Instance().AllButtonClick(position);
    AudioManager* audio = AudioManager::Instance();
    if (!audio) {
        engine::Log::Warning("Music switch: no audio manager");
        return;
    }
    audio->ToggleMusic();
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
