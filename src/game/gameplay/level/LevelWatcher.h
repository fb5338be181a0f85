#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

class LevelSession;

// `--level N --watch`: the files a level is made of (its map, the map's
// tilesets, its level asset) are looked at every kPollSeconds; once a change
// has settled, the level is built anew in the running session. A version that
// does not build leaves the last good one playing and its problems in
// problems(). Tiled writes a map in place, so a file that changed since the
// last look is left until the next one, and a half-written one that is not
// JSON yet is tried again.
class LevelWatcher {
  public:
    static constexpr double kPollSeconds = 0.25;
    // Looks a file that is not JSON yet gets before it counts as broken.
    static constexpr int kRetries = 8;

    enum class Result { None, Reloaded, Failed };

    explicit LevelWatcher(LevelSession& session);

    // now: seconds on any steady clock (the frame clock in tests).
    Result Poll(double now);
    const std::vector<std::string>& problems() const { return problems_; }
    // The files looked at, as paths on disk.
    std::vector<std::string> Files() const;

  private:
    struct Stamp {
        int64_t time = 0;
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Look() const;
    Result Reload();

    engine::Ref<LevelSession> session_;
    std::map<std::string, Stamp> seen_, pending_;
    bool changed_ = false;
    int retries_ = 0;
    double next_ = 0;
    std::vector<std::string> problems_;
};
