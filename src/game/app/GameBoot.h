#pragma once

namespace engine {
class World;
}

// Builds the boot scene ("Scenes/Boot"): the objects that Main, the panel
// manager and the camera manager sit on. Returns false when it cannot load.
bool LoadBootScene(engine::World& world);
