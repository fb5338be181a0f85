#pragma once
#include "engine/scene/Object.h"
#include "game/core/BaseComponent.h"

namespace engine {
class Animator;
}

// The finish. The first shape to touch it uses it up: the character tagged
// "Player" wins; a rival tagged "OtherPlayer" makes the player lose.
class GameFinish : public BaseComponent {
  public:
    static constexpr double kOutcomeDelay = 2.0;

    bool used() const { return _trigger; }

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    engine::Ref<engine::Animator> _anim;
    bool _trigger = false;
};
