#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Where sound goes: SDL_mixer on a real device, or a silent recorder for tests
// and the headless host. A player is one voice (an AudioSource); one-shots
// overlap it and end with its Stop. Volumes are 0..1. Main thread only.
class AudioBackend {
  public:
    AudioBackend();
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // The mixer unless silent is asked for or no device opens; then silent,
    // with one log line saying so.
    static std::unique_ptr<AudioBackend> Create(bool silent);
    // What AudioSources play through; a silent backend until the host sets one.
    static AudioBackend& Current();
    // Null puts a silent backend in place. Players of the old one are dropped.
    static void SetCurrent(std::unique_ptr<AudioBackend> backend);

    virtual bool silent() const = 0;
    // Decoded sound of a file in this backend's form; null with a reason on failure.
    virtual std::shared_ptr<void> Decode(const std::string& file, std::string& error) = 0;

    virtual int CreatePlayer() = 0;
    virtual void ReleasePlayer(int player) = 0;
    // Replaces whatever the player had.
    virtual void Play(int player, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void PlayOneShot(int player, const AudioClip& clip, float volume) = 0;
    virtual void Pause(int player) = 0;
    virtual void UnPause(int player) = 0;
    virtual void Stop(int player) = 0;
    virtual void SetVolume(int player, float volume) = 0;
    // The player's own clip is playing and not paused.
    virtual bool IsPlaying(int player) const = 0;
    // Holds every sound where it is while the application is in the
    // background, and lets exactly those go on afterwards; sounds paused
    // before stay paused. Repeats of the same value do nothing.
    virtual void Suspend(bool /*suspended*/) {}

    // Tells backends apart, even one created where a deleted one lived.
    unsigned serial() const { return serial_; }

  private:
    unsigned serial_;
};

}  // namespace engine
