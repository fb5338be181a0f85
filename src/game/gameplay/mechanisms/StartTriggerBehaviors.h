#pragma once
#include "game/core/BaseComponent.h"
#include "game/gameplay/mechanisms/BehaviorList.h"

// Fires its list once, as the level comes to life.
class StartTriggerBehaviors : public BaseComponent {
  public:
    BehaviorList behaviorList;

    void Start() override { FireBehaviors(behaviorList); }
    bool Deserialize(engine::FieldReader& reader) override;
};
