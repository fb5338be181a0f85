#pragma once

namespace engine {

// Registers the physics components by name for prefabs and level maps. The
// host calls it once at start; it also keeps the linker from dropping them.
void RegisterPhysicsComponents();

}  // namespace engine
