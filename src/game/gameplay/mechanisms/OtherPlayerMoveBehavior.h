#pragma once
#include "engine/scene/Object.h"
#include "game/gameplay/mechanisms/BaseBehavior.h"

class PlayerController;

// Runs the character it sits on by itself: writes `move` into its move input
// every physics step while the game is not paused.
class OtherPlayerMoveBehavior : public BaseBehavior {
  public:
    float move = 0;

    void Start() override;
    void FixedUpdate() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    engine::Ref<PlayerController> _playerController;
};
