/*
 * Finds the tile layer on its own object once and, when fired, sets that layer's renderer to the
 * loaded flag. Start and Trigger share the cached reference and may come in either order.
 */
#include "game/gameplay/mechanisms/SetTileLayerEnableBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/render/TileLayer.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(SetTileLayerEnableBehavior)

void SetTileLayerEnableBehavior::Start() {
    lookedUp_ = true;
    _tileLayer = gameObject()->GetComponent<engine::TileLayer>();
}

void SetTileLayerEnableBehavior::Trigger() {
    // Fired before Start, it does the lookup itself. The flag, not the reference, records the
    // attempt, so an object without a layer is not searched again.
    if (!lookedUp_) Start();
    if (auto* layer = _tileLayer.get()) layer->SetRendererEnabled(enable);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("SetTileLayerEnableBehavior", "#ff40c0c0",
               "a behaviour: shows or hides a tile layer (its collision stays); on a point with "
               "`tileLayer`")
        .Field("enable", &SetTileLayerEnableBehavior::enable, false, "shown (true) or hidden")
        .Setting("tileLayer", "string", "", "the name of the tile layer it stands for"));
}  // namespace

bool SetTileLayerEnableBehavior::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
