#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and remembers what each player was asked, for tests and the
// headless host. Clips still have to be real WAV or OGG files. Without a clock
// a clip that does not loop plays until stopped.
class SilentAudioBackend : public AudioBackend {
  public:
    enum class State { Stopped, Playing, Paused };
    struct Player {
        std::string clip;  // path of the clip last given to Play
        bool loop = false;
        float volume = 1;
        State state = State::Stopped;
        bool released = false;
        std::vector<std::string> oneShots;  // clip paths, in order
        // "Play <clip> loop|once <volume>", "OneShot <clip> <volume>", "Pause",
        // "UnPause", "Stop", "Volume <volume>", "Suspend", "Resume", in order.
        std::vector<std::string> calls;
    };

    bool silent() const override { return true; }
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
    bool suspended() const { return suspended_; }

    // Null for an id never handed out.
    const Player* Find(int player) const;
    int playerCount() const { return int(players_.size()); }

  private:
    Player* At(int player);

    std::vector<Player> players_;
    bool suspended_ = false;
    std::vector<int> suspendedPlayers_;
};

}  // namespace engine
