#pragma once
#include "game/gameplay/mechanisms/BaseBehavior.h"

// Shows or hides its own object.
class ObjectActiveBehavior : public BaseBehavior {
  public:
    bool active = false;

    void Trigger() override { gameObject()->SetActive(active); }
    bool Deserialize(engine::FieldReader& reader) override;
};
