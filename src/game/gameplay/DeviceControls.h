#pragma once
#include <cstdint>

namespace engine {
class World;
}

// The keyboard and gamepad bindings of the character's controls: arrows or
// A/D run, space, W or up jump; a gamepad's left stick or d-pad and its south
// button do the same.
class DeviceControls {
  public:
    // Sets left and right to what the devices hold, and jump to true in a
    // frame whose jump key went down (once per frame however often it is
    // asked). Changes nothing without an input system.
    void Read(engine::World& world, bool& left, bool& right, bool& jump);

  private:
    uint64_t jumpFrame_ = 0;  // a key press lasts a frame; jump once per press
};
