#pragma once
#include <cstddef>
#include <cstdint>

#include "game/gameplay/level/Replay.h"

namespace engine {
class World;
}

// A replay's pointer presses, drags and releases played into the input
// system at the window points where the main camera sees their world points.
class ReplayPointers {
  public:
    // Feeds the events from index `next` up to step `upToStep`; returns the
    // index of the first one not fed (all stay unfed without input or camera).
    static size_t Feed(engine::World& world, const Replay& replay, size_t next, uint64_t upToStep);
};
