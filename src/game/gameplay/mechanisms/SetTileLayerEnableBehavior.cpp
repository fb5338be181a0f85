#include "game/gameplay/mechanisms/SetTileLayerEnableBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/render/TileLayer.h"

TRAPWISE_REGISTER_COMPONENT(SetTileLayerEnableBehavior)

void SetTileLayerEnableBehavior::Start() {
    lookedUp_ = true;
    _tileLayer = gameObject()->GetComponent<engine::TileLayer>();
}

void SetTileLayerEnableBehavior::Trigger() {
    if (!lookedUp_) Start();
    if (auto* layer = _tileLayer.get()) layer->SetRendererEnabled(enable);
}

bool SetTileLayerEnableBehavior::Deserialize(engine::FieldReader& reader) {
    return reader.Read("enable", enable);
}
