#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
class AudioBackend;

// A voice on a scene object, like Unity's: plays its clip (looping or once),
// overlaps one-shots on it, stops when disabled and plays again on enable
// when playOnAwake is set. Playing without a clip does nothing.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> c) { clip_ = std::move(c); }
    // Takes effect at the next Play.
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool m);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    bool isPlaying() const;

    // The backend's player behind this source, -1 before the first use.
    int player() const { return player_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // "clip" (resource path), "loop", "volume", "mute", "playOnAwake".
    bool Deserialize(FieldReader& r) override;

  private:
    // The backend with this source's player in it; null when there is none yet
    // and create is false.
    AudioBackend* Backend(bool create);
    float EffectiveVolume() const { return mute_ ? 0 : volume_; }

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = true;
    int player_ = -1;
    unsigned backend_ = 0;  // serial of the backend that made player_
};

}  // namespace engine
