#pragma once
#include "engine/scene/Math.h"
#include "engine/tween/Sequence.h"
#include "game/core/BaseComponent.h"
#include "game/gameplay/mechanisms/BehaviorList.h"

// A pressure plate: while the character is inside, moveTransform moves
// towards targetPosition (and back when it leaves); once the character has
// stayed more than triggerBehaviorTime seconds of game time since its latest
// entry, the list fires and the plate stays down.
class PlayerTriggerMoveTime : public BaseComponent {
  public:
    BehaviorList behaviorList;
    engine::Ref<engine::GameObject> downState;
    engine::Ref<engine::GameObject> upState;
    engine::Ref<engine::GameObject> moveTransform;
    engine::Vec3 targetPosition;
    float moveTime = 0;
    int triggerBehaviorTime = 0;

    bool triggered() const { return _trigger; }
    bool playerInside() const { return _triggerEnter; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    double _triggerPlayerTime = 0;  // game time of the latest entry
    bool _trigger = false;
    engine::Sequence _sequence;
    bool _triggerEnter = false;
};
