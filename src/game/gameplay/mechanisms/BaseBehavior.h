#pragma once
#include "game/core/BaseComponent.h"

// Base of the level behaviours: what a trigger makes happen. Triggers call
// Trigger() on every behaviour of their list, in order, whether or not the
// behaviour's object is active.
class BaseBehavior : public BaseComponent {
  public:
    virtual void Trigger() {}
};
