/*
 * Chooses the backend that sound goes to and holds the one in use. Create only hands a backend
 * back; SetCurrent puts it in the slot. Current fills an empty slot with a silent backend, so
 * callers get a reference and need no null check.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Serials start at 1, so the 0 an AudioSource begins with matches no backend.
unsigned gNextSerial = 1;
std::unique_ptr<AudioBackend>& CurrentSlot() {
    static std::unique_ptr<AudioBackend> current;
    return current;
}
}  // namespace

AudioBackend::AudioBackend() : serial_(gNextSerial++) {}

std::unique_ptr<AudioBackend> AudioBackend::Create(bool silent) {
    if (silent) return std::make_unique<SilentAudioBackend>();
    std::string why;
    if (auto mixer = MixerAudioBackend::Open(why)) return mixer;
    Log::Warning("Audio: cannot open the audio device (" + why + "); the game runs silent");
    return std::make_unique<SilentAudioBackend>();
}

AudioBackend& AudioBackend::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<SilentAudioBackend>();
    return *slot;
}

void AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
    auto& slot = CurrentSlot();
    slot = std::move(backend);
    if (!slot) slot = std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
