#pragma once
#include "game/core/BaseComponent.h"

// A teleporter: any shape entering the area is put at targetPoint, or with
// addOffset at the same offset from targetPoint as it had from this area.
class TriggerChangePosition : public BaseComponent {
  public:
    engine::Ref<engine::GameObject> targetPoint;
    bool addOffset = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool Deserialize(engine::FieldReader& reader) override;
};
