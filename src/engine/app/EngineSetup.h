#pragma once

namespace engine {

class World;

// Registers every engine component type with the component registry.
void RegisterEngineComponents();
// Creates the systems a world of the game needs, in a host-independent way.
void SetUpWorld(World& world, bool silentAudio);

}  // namespace engine
