/*
 * Drives one backend player for a scene object. The player is made at the first Play or
 * PlayOneShot; until then volume and mute are only stored, and Pause, UnPause and Stop do nothing.
 * Calls go through Backend, which forgets a player whose backend has been replaced. Mute is folded
 * into the volume sent, so unmuting brings the old level back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {

TRAPWISE_REGISTER_COMPONENT(AudioSource)

namespace {
float Clamp01(float v) {
    return v > 1 ? 1 : v >= 0 ? v : 0;
}  // NaN gives 0
}  // namespace

AudioSource::~AudioSource() {
    if (AudioBackend* b = Backend(false)) b->ReleasePlayer(player_);
}

// player_ means something only together with backend_: the same number may belong to another
// source in a new backend, so a serial mismatch drops the id instead of using it.
AudioBackend* AudioSource::Backend(bool create) {
    AudioBackend& current = AudioBackend::Current();
    if (player_ >= 0 && backend_ == current.serial()) return &current;
    // The backend changed under us (or never had us): the old player is gone with it.
    player_ = -1;
    if (!create) return nullptr;
    player_ = current.CreatePlayer();
    backend_ = current.serial();
    return &current;
}

void AudioSource::SetVolume(float v) {
    volume_ = Clamp01(v);
    if (AudioBackend* b = Backend(false)) b->SetVolume(player_, EffectiveVolume());
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (AudioBackend* b = Backend(false)) b->SetVolume(player_, EffectiveVolume());
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play " + clip_->name() + " on the inactive object " +
                     gameObject()->Path());
        return;
    }
    Backend(true)->Play(player_, *clip_, loop_, EffectiveVolume());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play " + clip->name() + " on the inactive object " +
                     gameObject()->Path());
        return;
    }
    // The scale can lower the source's volume but not raise it: 0.5 with a scale of 2 plays at
    // 0.5.
    Backend(true)->PlayOneShot(player_, *clip, EffectiveVolume() * Clamp01(volumeScale));
}

void AudioSource::Pause() {
    if (AudioBackend* b = Backend(false)) b->Pause(player_);
}

void AudioSource::UnPause() {
    if (AudioBackend* b = Backend(false)) b->UnPause(player_);
}

void AudioSource::Stop() {
    if (AudioBackend* b = Backend(false)) b->Stop(player_);
}

bool AudioSource::isPlaying() const {
    // The serial is compared here because Backend may change player_, which a const method cannot
    // do.
    AudioBackend& current = AudioBackend::Current();
    return player_ >= 0 && backend_ == current.serial() && current.IsPlaying(player_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (AudioBackend* b = Backend(false)) b->ReleasePlayer(player_);
    // With the id cleared, the destructor finds no player and does not release it again.
    player_ = -1;
}

bool AudioSource::Deserialize(FieldReader& r) {
    std::string clipPath;
    bool ok = r.Read("clip", clipPath);
    if (ok && !clipPath.empty()) clip_ = AudioClip::Load(clipPath);
    float v = volume_;
    // The read stands before "&& ok", so a bad field does not keep the later ones from being read.
    ok = r.Read("loop", loop_) && ok;
    ok = r.Read("volume", v) && ok;
    volume_ = Clamp01(v);
    ok = r.Read("mute", mute_) && ok;
    ok = r.Read("playOnAwake", playOnAwake_) && ok;
    return ok;
}

}  // namespace engine
