#include "engine/assets/Instantiate.h"

#include "engine/assets/PrefabBuilder.h"
#include "engine/assets/PrefabOrigins.h"
#include "engine/log/Log.h"

namespace engine {

GameObject* Instantiate(World& world, const Prefab& prefab, GameObject* parent) {
    // Prefabs are only made through shared pointers; keep this one alive as
    // long as objects built from it may be copied.
    return PrefabBuilder(world, prefab.shared_from_this(), "", nullptr).Build(parent);
}

GameObject* Instantiate(World& world, GameObject& original, GameObject* parent) {
    auto origin = PrefabOrigins::Find(original);
    if (!origin) {
        Log::Error("Instantiate: '" + original.Path() +
                   "' was not built from a prefab; nothing to copy");
        return nullptr;
    }
    return PrefabBuilder(world, origin->prefab, origin->nodePath, origin->instanceRoot.get())
        .Build(parent);
}

}  // namespace engine
