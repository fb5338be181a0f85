#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "SaveReport.h"
#include "SavedValue.h"
#include "engine/scene/Object.h"
#include "support/SolutionCache.h"

namespace engine {
class HeadlessHost;
class World;
}  // namespace engine
class Replay;
class SimulatedAdNetwork;
class UIPanel_Game;
enum class UIPanelName : int32_t;

// The child's side of the kill test: the real game booted on a headless host
// over the parent's data folder, played through its screens as a player
// would, by seeded random choices: levels won with their recorded solutions
// (or left standing), hints bought with a bulb, bulbs earned in the store,
// music and sound flipped in the settings and pause dialogs, results
// answered with next, replay or home. After every tap and every frame it
// reports each watched value that changed: every owner saves in the same
// call that changes the value, so by then its Save has returned.
class PlayThrough {
  public:
    struct Options {
        std::string dataDir;
        uint32_t seed = 1;
        int maxFrames = 3000;
        // From this frame (0: never) every write fails as on a full disk,
        // until freeAfterFrames after the first save that failed. While saves fail, nothing is
        // reported: nothing is saved; once the store writes again, a Stored record.
        int fillAtFrame = 0;
        int freeAfterFrames = 0;
    };
    // The exit code of a copy refused because another holds the data folder.
    static constexpr int kRefused = 3;
    // Runs in the child process; the exit code.
    static int Run(const Options& options, SaveReportWriter& out);

    PlayThrough(engine::HeadlessHost& host, SimulatedAdNetwork& network, SaveReportWriter& out,
                const Options& options);
    ~PlayThrough();
    void Play();

  private:
    bool Done() const { return frames_ >= maxFrames_; }
    engine::World& world();
    UIPanelName Top();
    UIPanel_Game* TopGame();
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Each step ends with Settle(): the report of what changed.
    void Frame(double dt);
    void Frames(int n);
    void Seconds(double s);
    bool Until(const std::function<bool()>& done, double seconds);
    bool Tap(std::string_view path);
    bool Visible(std::string_view path);
    void Key(int scancode);
    void Pump();
    void Settle();
    void Adopt(UIPanel_Game& game);

    void OnLevelList();
    void PlayLevel();
    void SwipeListToward(const std::string& tile);
    void OnGame();
    void OnPause();
    void OnTip();
    void OnSuccess();
    void OnFailure();
    void OnSettings();
    void OnStore();
    void Flip(std::string_view panel, bool music);

    engine::HeadlessHost& host_;
    SimulatedAdNetwork& network_;
    SaveReportWriter& out_;
    std::mt19937 rng_;
    int maxFrames_;
    int fillAt_, room_;
    int failedAt_ = -1;
    bool freed_ = false, storedReported_ = false;
    int frames_ = 0;
    bool loadedReported_ = false;
    std::map<std::string, SavedValue> held_;
    SolutionCache solutions_;
    engine::Ref<UIPanel_Game> adopted_;
    int levelStart_ = 0;
    bool solving_ = false;
};
