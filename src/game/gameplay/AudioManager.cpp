/*
 * Plays one looping music track and short effects through four audio sources, gated by two
 * switches kept in the player prefs. Effects end in PlayOn, which checks the sound switch; music
 * starts in PlayMusic, which needs both the music switch and the allow flag. InitManager has to
 * come first, since it creates the sources and the play calls stay silent without them.
 */
#include "game/gameplay/AudioManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/LogUtils.h"
#include "game/core/PrefsKeys.h"
#include "game/core/ResManager.h"

TRAPWISE_REGISTER_COMPONENT(AudioManager)

using engine::AudioSource;
using engine::PlayerPrefs;

namespace {

// Returns null for a clip that fails to load, after reporting its path; callers test for that.
AudioManager::Clip LoadClip(const char* path) {
    auto clip = engine::AudioClip::Load(path);
    if (!clip) ResManager::ReportMissing(path);
    return clip;
}

AudioSource* AddPlayer(engine::GameObject* host) {
    auto* p = host->AddComponent<AudioSource>();
    p->SetPlayOnAwake(false);
    return p;
}

}  // namespace

void AudioManager::InitManager() {
    engine::GameObject* host = world().CreateObject("AudioManager", gameObject());
    _musicPlayer = AddPlayer(host);
    _soundPlayer = AddPlayer(host);
    _soundPlayer2 = AddPlayer(host);
    _buttonClickPlayer = AddPlayer(host);

    // Only exactly 1 is on: a garbled value silences rather than surprises.
    music_ = PlayerPrefs::GetInt(PrefsKeys::Music, 1) == 1;
    sound_ = PlayerPrefs::GetInt(PrefsKeys::Sound, 1) == 1;
    // Listeners subscribed before this point learn the stored values here; later ones have to read
    // music() and sound() themselves.
    if (onMusicValueChange.HasSubscribers()) onMusicValueChange.Invoke(music_);
    if (onSoundValueChange.HasSubscribers()) onSoundValueChange.Invoke(sound_);

    LoadClips();
    if (music_) PlayMusic();
}

void AudioManager::LoadClips() {
    _bgm = LoadClip(musicPath_.c_str());
    Jump = LoadClip(kJumpPath);
    Dead = LoadClip(kDeadPath);
    PassLevel = LoadClip(kPassLevelPath);
    Applaud = LoadClip(kApplaudPath);
}

void AudioManager::PlayMusic() {
    // The switch and the allow flag are independent, so turning one on starts nothing while the
    // other is off.
    if (!music_ || !_allowPlayMusic) return;
    // LoadClips reads the current musicPath_, so a retry fetches the track last set, and the
    // effect clips with it.
    if (!_bgm) LoadClips();
    AudioSource* player = _musicPlayer.get();
    if (!player || !_bgm) return;
    player->SetClip(_bgm);
    player->SetLoop(true);
    player->Play();
}

void AudioManager::PlayOn(AudioSource* player, const Clip& clip, const char* what) {
    // A clip that did not load stays empty and plays nothing.
    if (!sound_ || !player || !clip) return;
    LogUtils::Log(std::string(what) + clip->name());
    player->SetClip(clip);
    player->Play();
}

void AudioManager::PlaySound(const Clip& clip) {
    PlayOn(_soundPlayer.get(), clip, "PlaySound: ");
}

void AudioManager::PlaySound(const std::string& path) {
    // Tested before loading, so a muted effect costs no load and reports no missing file.
    if (!sound_) return;
    if (Clip clip = LoadClip(path.c_str())) PlaySound(clip);
}

void AudioManager::PlaySound2(const Clip& clip) {
    PlayOn(_soundPlayer2.get(), clip, "PlaySound2: ");
}

// The click has a source of its own, so it does not cut off an effect on the other two.
void AudioManager::PlaySoundButtonClick(const Clip& clip) {
    PlayOn(_buttonClickPlayer.get(), clip, "PlaySoundButtonClick: ");
}

void AudioManager::ToggleMusic() {
    music_ = !music_;
    // The flag flips before the event, so a listener that reads music() sees the new value.
    if (onMusicValueChange.HasSubscribers()) onMusicValueChange.Invoke(music_);
    if (music_)
        PlayMusic();
    else if (auto* player = _musicPlayer.get())
        player->Pause();
    PlayerPrefs::SetInt(PrefsKeys::Music, music_ ? 1 : 0);
    PlayerPrefs::Save();
}

void AudioManager::ToggleSound() {
    sound_ = !sound_;
    if (onSoundValueChange.HasSubscribers()) onSoundValueChange.Invoke(sound_);
    PlayerPrefs::SetInt(PrefsKeys::Sound, sound_ ? 1 : 0);
    PlayerPrefs::Save();
}

void AudioManager::SetMusic(const std::string& path) {
    // The same path counts as done only if its clip loaded; otherwise the load is tried again.
    if (path == musicPath_ && _bgm) return;
    Clip clip = LoadClip(path.c_str());
    if (!clip) return;
    // Clip and path change together, and only after a successful load. With music off or
    // disallowed, they wait here for the next PlayMusic.
    _bgm = std::move(clip);
    musicPath_ = path;
    PlayMusic();
}

void AudioManager::UpdateAllowMusicStatus(bool status) {
    _allowPlayMusic = status;
    if (status)
        PlayMusic();
    else if (auto* player = _musicPlayer.get())
        player->Pause();
}
