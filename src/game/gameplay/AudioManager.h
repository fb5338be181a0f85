#pragma once
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "game/core/BaseManager.h"
#include "game/gameplay/BoolChangeEvent.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Background music and sound effects, and the two switches the pause and
// settings dialogs flip. Both switches persist ("music", "sound"; 1 on).
class AudioManager : public BaseManager<AudioManager> {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    Clip Jump;
    Clip Dead;
    Clip PassLevel;
    Clip Applaud;

    BoolChangeEvent onMusicValueChange;
    BoolChangeEvent onSoundValueChange;

    bool music() const { return music_; }
    bool sound() const { return sound_; }

    // Builds the players, reads the switches, loads the clips, starts the music.
    void InitManager() override;

    // Effects play only while sound is on; a new clip cuts off the last one
    // of the same player.
    void PlaySound(const Clip& clip);
    void PlaySound(const std::string& path);
    void PlaySound2(const Clip& clip);
    void PlaySoundButtonClick(const Clip& clip);

    void ToggleMusic();
    void ToggleSound();
    // False pauses the music whatever the switch says; true plays it again
    // when the switch is on.
    void UpdateAllowMusicStatus(bool status);
    // The music of the level starting (a resource path): another piece
    // starts from its beginning, the one already playing goes on (a retry
    // does not restart it). One that does not load is reported, and the
    // music playing goes on.
    void SetMusic(const std::string& path);
    const std::string& musicPath() const { return musicPath_; }

    // For tests and tools.
    engine::AudioSource* musicPlayer() const { return _musicPlayer.get(); }
    engine::AudioSource* soundPlayer() const { return _soundPlayer.get(); }
    engine::AudioSource* soundPlayer2() const { return _soundPlayer2.get(); }
    engine::AudioSource* buttonClickPlayer() const { return _buttonClickPlayer.get(); }

    static constexpr const char* kBgmPath = "Audio/bgm";
    static constexpr const char* kJumpPath = "Audio/jump";
    static constexpr const char* kDeadPath = "Audio/dead";
    static constexpr const char* kPassLevelPath = "Audio/pass_level";
    static constexpr const char* kApplaudPath = "Audio/applaud";

  private:
    void LoadClips();
    void PlayMusic();
    void PlayOn(engine::AudioSource* player, const Clip& clip, const char* what);

    engine::Ref<engine::AudioSource> _musicPlayer;
    engine::Ref<engine::AudioSource> _soundPlayer;
    engine::Ref<engine::AudioSource> _soundPlayer2;
    engine::Ref<engine::AudioSource> _buttonClickPlayer;
    Clip _bgm;
    std::string musicPath_ = kBgmPath;
    bool _allowPlayMusic = true;
    bool music_ = true;
    bool sound_ = true;
};
