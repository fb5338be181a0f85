#pragma once
#include "engine/scene/Math.h"
#include "engine/tween/Sequence.h"
#include "game/gameplay/mechanisms/BaseBehavior.h"

// Moves its object once to targetPosition (world) over time seconds and
// leaves it there.
class SingleMoveBehavior : public BaseBehavior {
  public:
    engine::Vec3 targetPosition;
    float time = 0;

    void Trigger() override;
    void OnDestroy() override { _sequence.Kill(); }
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    engine::Sequence _sequence;
};
