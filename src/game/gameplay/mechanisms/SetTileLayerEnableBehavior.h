#pragma once
#include "engine/scene/Object.h"
#include "game/gameplay/mechanisms/BaseBehavior.h"

namespace engine {
class TileLayer;
}

// Switches the drawing of its object's tile layer on or off; the layer's
// collision stays as it is.
class SetTileLayerEnableBehavior : public BaseBehavior {
  public:
    bool enable = false;

    void Start() override;
    void Trigger() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    engine::Ref<engine::TileLayer> _tileLayer;
    bool lookedUp_ = false;
};
