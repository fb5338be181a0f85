#pragma once

namespace engine {

// The values match the ones prefabs and level maps carry as integers.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force acts for the next step only (speed change = force × step ÷ mass);
// Impulse changes the speed at once (change = impulse ÷ mass).
enum class ForceMode2D { Force = 0, Impulse = 1 };

}  // namespace engine
