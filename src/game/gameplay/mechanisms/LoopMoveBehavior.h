#pragma once
#include "engine/scene/Math.h"
#include "engine/tween/Sequence.h"
#include "game/gameplay/mechanisms/BaseBehavior.h"

// Moves its object back and forth between where it stood when triggered and
// targetPosition (world), time seconds each way, until the level goes.
class LoopMoveBehavior : public BaseBehavior {
  public:
    engine::Vec3 targetPosition;
    float time = 0;

    void Trigger() override;
    void OnDestroy() override { _sequence.Kill(); }
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    engine::Sequence _sequence;
};
