#include "game/gameplay/Layers.h"

#include <string>

#include "engine/physics/LayerMask.h"

void Layers::Register() {
    if (engine::LayerMask::LayerToName(Ground) != GroundName)
        engine::LayerMask::SetLayerName(Ground, std::string(GroundName));
    if (engine::LayerMask::LayerToName(Player) != PlayerName)
        engine::LayerMask::SetLayerName(Player, std::string(PlayerName));
}

namespace {
// Before any map or prefab names a layer, so loaders and the level checker
// can read masks by name.
[[maybe_unused]] const bool kLayersRegistered = [] {
    Layers::Register();
    return true;
}();
}  // namespace
