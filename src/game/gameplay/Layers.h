#pragma once
#include <cstdint>
#include <string_view>

// The game's physics layers. Ground is what the character's feet test
// against (the ground tiles, platforms, blocks, springs); characters sit on
// Player so their own shapes never count as ground. The engine keeps
// 0 "Default", 2 "Ignore Raycast", 4 "Water" and 5 "UI".
class Layers {
  public:
    static constexpr int Ground = 8;
    static constexpr int Player = 9;
    static constexpr std::string_view GroundName = "Ground";
    static constexpr std::string_view PlayerName = "Player";

    static constexpr uint32_t GroundMask = 1u << Ground;

    // Names the layers in the engine's table; runs at start-up and is safe to
    // call again.
    static void Register();
};
