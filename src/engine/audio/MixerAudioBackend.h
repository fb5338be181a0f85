#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// SDL_mixer at 44.1 kHz stereo. Each player owns one reserved channel; one-shots
// take free channels above those and remember their player, so its Stop and
// Pause reach them too. Loop changes apply from the next Play. The browser's
// mixes at the clips' 22.05 kHz mono.
class MixerAudioBackend : public AudioBackend {
  public:
    // Null with the reason when no device opens.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& why);
    ~MixerAudioBackend() override;

    bool silent() const override { return false; }
    std::shared_ptr<void> Decode(const std::string& file, std::string& error) override;
    int CreatePlayer() override;
    void ReleasePlayer(int player) override;
    void Play(int player, const AudioClip& clip, bool loop, float volume) override;
    void PlayOneShot(int player, const AudioClip& clip, float volume) override;
    void Pause(int player) override;
    void UnPause(int player) override;
    void Stop(int player) override;
    void SetVolume(int player, float volume) override;
    bool IsPlaying(int player) const override;
    void Suspend(bool suspended) override;

  private:
    MixerAudioBackend() = default;
    bool Valid(int player) const;
    void Allocate(int players);
    template <class F>
    void ForOneShotsOf(int player, F&& f);

    static constexpr int kOneShotVoices = 16;
    std::vector<bool> used_;         // per player channel
    std::vector<int> oneShotOwner_;  // per one-shot channel, -1 when none
    bool suspended_ = false;
    std::vector<int> suspendedChannels_;  // the ones Suspend paused
};

}  // namespace engine
