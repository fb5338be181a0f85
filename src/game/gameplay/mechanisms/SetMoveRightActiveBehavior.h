#pragma once
#include "game/gameplay/mechanisms/BaseBehavior.h"

// Shows (active) or hides the move-right control of the game screen.
class SetMoveRightActiveBehavior : public BaseBehavior {
  public:
    bool active = false;

    void Trigger() override;
    bool Deserialize(engine::FieldReader& reader) override;
};
