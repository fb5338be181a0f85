#pragma once

namespace engine {
class World;
}

// The quick-retry keys of keyboards and pads. Each is true in the frame its
// key went down.
class RetryKeys {
  public:
    // R or the pad's Back (Select, View): restart the level being played.
    static bool Restart(engine::World& world);
    // Enter, the jump keys (space, W, up) or the pad's A: Try Again on the
    // failure screen, where a player who keeps jumping wants another go.
    static bool TryAgain(engine::World& world);
};
