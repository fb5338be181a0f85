/*
 * Loads a prefab and places a copy of it in the given world; a failed load returns before the
 * world is touched.
 */
#include "engine/render/Demo.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/log/Log.h"

namespace engine {

GameObject* LoadRenderDemo(World& world) {
    auto prefab = Prefab::Load("Demo/RenderDemo");
    if (!prefab) {
        Log::Error("Render demo: 'Demo/RenderDemo' did not load");
        return nullptr;
    }
    return Instantiate(world, *prefab);
}

}  // namespace engine
