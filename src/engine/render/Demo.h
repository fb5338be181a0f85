#pragma once

namespace engine {

class GameObject;
class World;

// The render demo, "Demo/RenderDemo" under the resource root: a character
// falling onto a tile-layer ground, sprites drawn in order, the follow camera
// confined to its polygon. Uses physics components, so the host must have
// registered them. Null, after a log line, when the prefab does not load.
GameObject* LoadRenderDemo(World& world);

}  // namespace engine
