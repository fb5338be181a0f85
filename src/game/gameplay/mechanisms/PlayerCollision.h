#pragma once
#include "game/core/BaseComponent.h"
#include "game/gameplay/mechanisms/BehaviorList.h"

// Fires its list on the triggerBehaviorNum-th solid contact by the character.
class PlayerCollision : public BaseComponent {
  public:
    BehaviorList behaviorList;
    int triggerBehaviorNum = 0;

    int triggerPlayerNum() const { return _triggerPlayerNum; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    int _triggerPlayerNum = 0;
};
