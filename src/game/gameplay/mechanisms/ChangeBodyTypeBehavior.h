#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Object.h"
#include "engine/time/Timers.h"
#include "game/gameplay/mechanisms/BaseBehavior.h"

namespace engine {
class Rigidbody2D;
}

// Changes the body type of its object's body (a static floor made dynamic
// falls), at once or after delaySeconds of game time. A delayed change dies
// with the level.
class ChangeBodyTypeBehavior : public BaseBehavior {
  public:
    engine::RigidbodyType2D bodyType = engine::RigidbodyType2D::Dynamic;
    float delaySeconds = 0;

    void Trigger() override;
    void Start() override;
    void OnDestroy() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void Apply();

    engine::Ref<engine::Rigidbody2D> _body;
    bool lookedUp_ = false;
    engine::TimerHandle timer_;
};
