#pragma once
#include "game/gameplay/mechanisms/BaseBehavior.h"

// Shows (active) or hides the jump control of the game screen.
class SetJumpActiveBehavior : public BaseBehavior {
  public:
    bool active = false;

    void Trigger() override;
    bool Deserialize(engine::FieldReader& reader) override;
};
