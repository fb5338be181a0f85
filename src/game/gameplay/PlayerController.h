#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The character: each physics step turns the move input into a horizontal
// speed, applies a pending jump, tests for ground under its feet and faces
// the way it runs. A character tagged "Player" dies on hazards; others (the
// rival) run by the same rules and never die.
class PlayerController : public engine::Component {
  public:
    float moveSpeed = 0;
    float jumpForce = 0;
    engine::Ref<engine::GameObject> groundPoint;
    uint32_t groundLayer = 0;

    static constexpr float kGroundRadius = 0.2f;
    // The death hop, as a share of jumpForce.
    static constexpr float kDeathHop = 0.8f;
    // Seconds from death to the Failure event.
    static constexpr double kOutcomeDelay = 2.0;

    // <0 left, 0 none, >0 right; only the sign counts.
    void OnInputMove(float value) { _moveHorizontal = value; }
    // Accepted only on the ground: plays the jump sound at once and jumps in
    // the next physics step.
    void OnInputJump();
    // Freezes the character where it stands (the finish).
    void Stop();
    // Kills a "Player"-tagged character once; does nothing to others.
    void OnDead();

    float moveHorizontal() const { return _moveHorizontal; }
    bool isGround() const { return _isGround; }
    bool isDead() const { return _isDead; }
    bool jumpPending() const { return _jump; }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void LookUp();
    void DisableColliders();

    engine::Ref<engine::Rigidbody2D> _body;
    std::vector<engine::Ref<engine::Collider2D>> _colliders;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::SpriteRenderer> _sprite;
    float _moveHorizontal = 0;
    bool _jump = false;
    bool _isGround = false;
    bool _isDead = false;
    bool lookedUp_ = false;
};
