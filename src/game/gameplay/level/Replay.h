#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

// A recorded play of one level: the control inputs, each keyed to the fixed
// step (0.02 s of game time) before which it happened. Step 1 is the first
// fixed step the level's components run. As text (docs/LEVELS.md):
//
//   trapwise-replay 1
//   level Levels/Config/level_01
//   map Levels/Maps/level_01
//   12 right down
//   40 right up
//   41 jump
//   60 pointer down 3.25 -1.5      world point of the press
//   61 pointer drag 3.5 -1.5
//   70 pointer up 3.5 -1.5
//   250 end
//
// Lines starting with '#' are comments. Steps never decrease. Replays record
// input only, so a change of the game's rules can break one: record it anew.
struct ReplayEvent {
    enum class Kind {
        LeftDown,
        LeftUp,
        RightDown,
        RightUp,
        Jump,
        PointerDown,
        PointerDrag,
        PointerUp
    };
    uint64_t step = 0;
    Kind kind = Kind::Jump;
    engine::Vec2 world;  // pointer events

    bool IsPointer() const { return kind >= Kind::PointerDown; }
    bool operator==(const ReplayEvent&) const = default;
};

class Replay {
  public:
    static constexpr int kVersion = 1;

    std::string level;  // level asset path, may be empty
    std::string map;    // map resource path, may be empty
    std::vector<ReplayEvent> events;
    uint64_t endStep = 0;  // the last step recorded

    void Add(ReplayEvent e);
    std::string ToText() const;
    // False with error ("line 4: ...") when the text is not a replay.
    static bool Parse(const std::string& text, Replay& out, std::string& error);

    // Files: false after one log line naming the file.
    bool Save(const std::string& file) const;
    static bool Load(const std::string& file, Replay& out);
};
