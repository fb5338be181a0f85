#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/level/LevelSession.h"

namespace engine {
struct HostOptions;
struct WindowOptions;
class HeadlessHost;
class World;
}  // namespace engine

struct LevelRunOptions {
    int level = 0;           // 1-based number in the level list; 0: the replay's map
    std::string replayFile;  // play this back
    std::string recordFile;  // write the first successful try here (window only)
    bool watch = false;      // rebuild the level when its files change (window only)
};

// `--level N`, `--record FILE`, `--replay FILE` and `--watch`: a level played
// straight from the level list, without the screens around it.
class LevelRunner {
  public:
    // The game's level list.
    static constexpr const char* kLevelListPath = "Levels/LevelList";
    // A replay runs this many steps past its end for the outcome's 2 s delay.
    static constexpr uint64_t kOutcomeSteps = 150;

    // Where a level's recorded solution lives: "Levels/Solutions/<level>.replay"
    // under the assets, else "<map>.replay" beside its map. The file, or empty.
    static std::string SolutionFile(const LevelConfig& config);

    // Level number (1-based) of the level list; null with error set.
    static std::shared_ptr<const LevelConfig> FindLevel(int number, std::string& error);
    // The level a run plays: number when above 0, else the replay's map.
    static std::shared_ptr<const LevelConfig> ChooseLevel(int number, const Replay* replay,
                                                          std::string& error);

    // Builds the boot scene without its first panel, and a session that
    // plays config. The session's Start builds the level in the first frame.
    static LevelSession* Boot(engine::World& world, std::shared_ptr<const LevelConfig> config,
                              const Replay* replay, Replay* record);

    // Called after each step of a headless play; false ends the play there.
    using StepHook = std::function<bool(LevelSession&)>;
    // Plays a replay on a headless host already made, one fixed step per
    // frame, until an outcome or the replay's end plus kOutcomeSteps.
    static LevelOutcome PlayHeadless(engine::HeadlessHost& host,
                                     std::shared_ptr<const LevelConfig> config,
                                     const Replay& replay, uint64_t* steps = nullptr,
                                     const StepHook& onStep = {});
    // The same on a session already booted (by Boot): its level built anew
    // for replay.
    static LevelOutcome PlayAgain(engine::HeadlessHost& host, LevelSession& session,
                                  const Replay& replay, uint64_t* steps = nullptr,
                                  const StepHook& onStep = {});

    // Exit codes: 0 success, 1 the level was not won, 2 bad arguments or files.
    static int RunHeadless(const engine::HostOptions& host, const LevelRunOptions& options);
    static int RunWindow(const engine::HostOptions& host, const engine::WindowOptions& window,
                         const LevelRunOptions& options);

    static const char* Name(LevelOutcome outcome);

  private:
    static LevelOutcome Play(engine::HeadlessHost& host, engine::Ref<LevelSession> session,
                             const Replay& replay, uint64_t* steps, const StepHook& onStep);
};
