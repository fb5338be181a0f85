#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/gameplay/LevelConfig.h"

namespace engine {
struct HostOptions;
class GameObject;
}  // namespace engine
class LevelSession;

// What a level must keep while it is played, beyond building and winning.
class LevelPlayRules {
  public:
    // Watches a try step by step and notes every step in which something the
    // player must see (a hazard, the finish, the rival, what can be dragged,
    // a button or plate, a portal) is drawn on the screen but outside the
    // clear area: under the top bar or the description, or under the
    // controls and the banner (of water, its surface). The level is seen as
    // on the game screen at its reference size, 1080 x 1920.
    class ClearAreaWatch {
      public:
        // mapPath: the level's map, to name objects with their ids.
        explicit ClearAreaWatch(const std::string& mapPath);
        void Step(LevelSession& session);
        // One line per object and place, with the steps it was there.
        std::vector<std::string> Lines() const;

      private:
        struct Seen {
            std::string where;            // "under the controls"
            std::vector<uint64_t> steps;  // ranges: first, last, first, last, ...
        };
        std::string file_;
        std::unordered_map<std::string, int> ids_;  // names used once in the map
        std::map<std::pair<std::string, std::string>, Seen> seen_;
        std::vector<std::pair<std::string, std::string>> order_;
        void Note(const std::string& object, const std::string& where, uint64_t step);
    };

    // A run that knows nothing of the level: hold a direction and jump at a
    // steady rhythm, or whenever something is ahead (a wall, a gap, a hazard).
    struct NaiveRun {
        int direction = 1;   // 1 right, -1 left
        int everySteps = 0;  // jump each that many steps; 0: no rhythm
        bool atObstacles = false;
        std::string Name() const;
    };
    static std::vector<NaiveRun> NaiveRuns();
    // A naive run may last this long; a first try is meant to end sooner.
    static constexpr uint64_t kNaiveSteps = 45 * 50;

    // The naive runs that win the level, by name.
    static std::vector<std::string> NaiveWins(const engine::HostOptions& host,
                                              std::shared_ptr<const LevelConfig> level);
    // Why the map says the level is a breather, a level meant to be won
    // without a trick (map property `breather`); empty when it is not one.
    static std::string Breather(const std::string& mapPath);
};
