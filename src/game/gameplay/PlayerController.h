#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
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
    // The sole: a thin box under the whole width of the character, so it
    // stands on a ledge as long as any of its feet does. Inset from the sides
    // so a wall it leans on is not ground.
    static constexpr float kSoleDepth = 0.1f;
    static constexpr float kSoleInset = 0.03f;
    // How forgiving a jump is, in seconds: a press this long before landing
    // is kept and jumps on the landing; a press this long after running off
    // an edge still jumps. Short enough that a trick still needs the jump.
    static constexpr double kJumpBufferTime = 0.1;
    static constexpr double kCoyoteTime = 0.1;
    // The death hop, as a share of jumpForce.
    static constexpr float kDeathHop = 0.8f;
    // Seconds from death to the Failure event.
    static constexpr double kOutcomeDelay = 2.0;

    // <0 left, 0 none, >0 right; only the sign counts.
    void OnInputMove(float value) { _moveHorizontal = value; }
    // Accepted on the ground (or just after leaving it): plays the jump sound
    // at once and jumps in the next physics step. In the air it is kept for a
    // moment and jumps on the landing, with its sound then.
    void OnInputJump();
    // Forgets a press kept for a landing: the jump control was taken away.
    void ForgetKeptJump() { jumpKept_ = false; }
    // Freezes the character where it stands (the finish).
    void Stop();
    // Freezes the character at the finish it won at: the try is decided.
    void Win();
    // Kills a "Player"-tagged character once, while its try is not decided;
    // does nothing to others.
    void OnDead();
    // The try ends once, by the first of death and win (a rival's win kills):
    // nothing that happens after it changes the outcome.
    bool outcomeDecided() const { return _isDead || won_; }
    bool won() const { return won_; }

    float moveHorizontal() const { return _moveHorizontal; }
    bool isGround() const { return _isGround; }
    bool isDead() const { return _isDead; }
    bool jumpPending() const { return _jump; }
    bool jumpKept() const { return jumpKept_; }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void LookUp();
    void DisableColliders();
    bool FeetOnSomething();
    bool SoleTouches();
    bool SoleBox(engine::Rect& sole) const;
    bool MayJump() const;
    void AcceptJump();
    void TestGround(float verticalSpeed);

    engine::Ref<engine::Rigidbody2D> _body;
    std::vector<engine::Ref<engine::Collider2D>> _colliders;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::SpriteRenderer> _sprite;
    float _moveHorizontal = 0;
    bool _jump = false;
    bool _isGround = false;
    bool _isDead = false;
    bool won_ = false;
    // From a jump until a ground test sees the landing: not on the ground,
    // however long the feet still touch it.
    bool rising_ = false;
    bool leftGround_ = false;  // since that jump, a test found nothing under the feet
    bool jumpKept_ = false;    // a press in the air, waiting for a landing
    bool touching_ = false;    // the sole touched ground at the last test
    bool landed_ = false;      // on the ground and no longer falling onto it
    int64_t steps_ = 0;        // ground tests made
    int64_t groundStep_ = -1000;
    int64_t keptStep_ = 0;
    bool lookedUp_ = false;
};
