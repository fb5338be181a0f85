#include "game/gameplay/PlayerController.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/gameplay/FeedbackHelper.h"
#include "game/gameplay/LayerMaskField.h"
#include "game/gameplay/Tags.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(PlayerController)

using engine::ForceMode2D;
using engine::Vec2;

namespace {

void SendEvent(GameEventType type) {
    if (auto* events = EventManager::Instance()) events->Send(type);
}

constexpr int64_t StepsOf(double seconds) {
    return int64_t(seconds / engine::Time::kFixedDeltaTime + 0.5);
}
constexpr int64_t kBufferSteps = StepsOf(PlayerController::kJumpBufferTime);
constexpr int64_t kCoyoteSteps = StepsOf(PlayerController::kCoyoteTime);
// Slower than this downwards, a body on the ground has landed.
constexpr float kLandingSpeed = 1.0f;
// Nearer than this under the sole, the ground touches it (bodies at rest keep
// a skin's width apart).
constexpr float kTouchDepth = 0.03f;

}  // namespace

void PlayerController::LookUp() {
    if (lookedUp_) return;
    lookedUp_ = true;
    engine::GameObject* self = gameObject();
    _body = self->GetComponent<engine::Rigidbody2D>();
    _colliders.clear();
    for (auto* c : self->GetComponents<engine::Collider2D>()) _colliders.emplace_back(c);
    _anim = self->GetComponentInChildren<engine::Animator>(true);
    _sprite = self->GetComponentInChildren<engine::SpriteRenderer>(true);
}

void PlayerController::Start() {
    LookUp();
}

void PlayerController::OnInputJump() {
    // Dead or frozen: the last ground test still stands, but no jump (nor its
    // sound) may follow.
    if (!enabled()) return;
    if (MayJump()) {
        AcceptJump();
    } else {
        jumpKept_ = true;
        keptStep_ = steps_;
    }
}

// Landed, or a moment after walking off the ground (not when launched up by
// a spring or a platform: that is no edge).
bool PlayerController::MayJump() const {
    if (_isGround) return landed_;
    if (rising_ || steps_ - groundStep_ > kCoyoteSteps) return false;
    engine::Rigidbody2D* body = _body.get();
    return !body || body->velocity().y <= 0;
}

void PlayerController::AcceptJump() {
    jumpKept_ = false;
    FeedbackHelper::Jump();
    _jump = true;
}

bool PlayerController::SoleBox(engine::Rect& sole) const {
    bool any = false;
    engine::Rect all;
    for (const auto& c : _colliders) {
        engine::Collider2D* collider = c.get();
        engine::Rect one;
        if (!collider || collider->isTrigger() || !collider->WorldBounds(one)) continue;
        if (any) {
            float right = std::max(all.x + all.width, one.x + one.width);
            float top = std::max(all.y + all.height, one.y + one.height);
            all.x = std::min(all.x, one.x);
            all.y = std::min(all.y, one.y);
            all.width = right - all.x;
            all.height = top - all.y;
        } else {
            all = one;
        }
        any = true;
    }
    if (!any || all.width <= 2 * kSoleInset) return false;
    sole = {all.x + kSoleInset, all.y - kSoleDepth, all.width - 2 * kSoleInset, kSoleDepth};
    return true;
}

bool PlayerController::SoleTouches() {
    engine::Rect sole;
    if (!SoleBox(sole)) return false;
    sole.y += sole.height - kTouchDepth;
    sole.height = kTouchDepth;
    return world().System<engine::PhysicsWorld>().OverlapBox(sole, groundLayer);
}

bool PlayerController::FeetOnSomething() {
    engine::Vec3 feet = groundPoint ? groundPoint->transform().position() : transform().position();
    auto& physics = world().System<engine::PhysicsWorld>();
    if (physics.OverlapCircle(feet.xy(), kGroundRadius, groundLayer)) return true;
    engine::Rect sole;
    return SoleBox(sole) && physics.OverlapBox(sole, groundLayer);
}

// The ground the last jump left does not count until a landing: the feet
// still touch it for a step or two as the body rises.
void PlayerController::TestGround(float verticalSpeed) {
    ++steps_;
    bool feet = FeetOnSomething();
    if (rising_) {
        if (!feet)
            leftGround_ = true;
        else if (leftGround_ || verticalSpeed <= 0)
            rising_ = false;
    }
    _isGround = feet && !rising_;
    if (_isGround) groundStep_ = steps_;
    // The test sees ground a little before the body touches it; a jump
    // waits until the ground has stopped the fall (or carries the body, as a
    // sinking platform does), or it would only cancel the fall.
    bool wasTouching = touching_;
    touching_ = _isGround && SoleTouches();
    landed_ = _isGround && (verticalSpeed >= -kLandingSpeed || (touching_ && wasTouching));
    if (!jumpKept_) return;
    if (landed_)
        AcceptJump();
    else if (steps_ - keptStep_ > kBufferSteps + (_isGround ? 1 : 0))
        jumpKept_ = false;
}

void PlayerController::FixedUpdate() {
    LookUp();
    engine::Rigidbody2D* body = _body.get();
    TestGround(body ? body->velocity().y : 0);
    if (!body) return;
    Vec2 v = body->velocity();
    v.x = _moveHorizontal == 0 ? 0 : (_moveHorizontal > 0 ? moveSpeed : -moveSpeed);
    body->SetVelocity(v);

    if (_jump) {
        // Accepted on the ground, so done even if the feet left it since.
        _jump = false;
        body->AddForce({0, jumpForce}, ForceMode2D::Force);
        rising_ = true;
        leftGround_ = false;
        _isGround = false;
    }

    float vx = body->velocity().x;
    if (auto* sprite = _sprite.get()) {
        // The art faces left unflipped; standing still keeps the last facing.
        if (vx > 0) sprite->flipX = true;
        if (vx < 0) sprite->flipX = false;
    }
    if (auto* anim = _anim.get()) {
        anim->SetBool("run", vx != 0);
        anim->SetBool("jump", !_isGround);
    }
}

void PlayerController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Tags::IsHazard(other.gameObject()->tag())) OnDead();
}

void PlayerController::DisableColliders() {
    for (auto& c : _colliders)
        if (auto* collider = c.get()) collider->SetEnabled(false);
}

void PlayerController::OnDead() {
    if (outcomeDecided() || !gameObject()->CompareTag(Tags::Player)) return;
    LookUp();
    _isDead = true;
    FeedbackHelper::Dead();
    if (auto* body = _body.get()) body->SetVelocity({0, 0});
    // With no shapes left it falls out of the level after its hop.
    DisableColliders();
    // The hop shows the art's "Dead" pose, when its controller has one.
    if (auto* anim = _anim.get();
        anim && anim->controller() && anim->controller()->FindState("Dead") >= 0)
        anim->Play("Dead");
    if (auto* body = _body.get()) body->AddForce({0, kDeathHop * jumpForce}, ForceMode2D::Force);
    SetEnabled(false);
    SendEvent(GameEventType::FailureEvent);
    // Not bound to the character: the outcome stands even if the level goes.
    world().timers().After(kOutcomeDelay, [] { SendEvent(GameEventType::Failure); });
}

void PlayerController::Win() {
    won_ = true;
    Stop();
}

void PlayerController::Stop() {
    LookUp();
    if (auto* body = _body.get()) body->SetVelocity({0, 0});
    DisableColliders();
    if (auto* body = _body.get()) body->Sleep();
    SetEnabled(false);
    if (auto* anim = _anim.get()) anim->SetEnabled(false);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("PlayerController", "#ff3a7bd5",
               "the character the player steers; the map property `player` names it")
        .Field("moveSpeed", &PlayerController::moveSpeed, 4, "running speed, units per second")
        .Field("jumpForce", &PlayerController::jumpForce, 400,
               "force of one step, 400 jumps 3 tiles with mass 1")
        .Object("groundPoint", &PlayerController::groundPoint,
                "a point at its feet, with `parent` set to the character")
        .Custom<PlayerController>("groundLayer", "string", "Ground",
                                  "physics layers it can jump off, separated by commas",
                                  [](engine::FieldReader& r, PlayerController& c) {
                                      return ReadLayerMask(r, "groundLayer", c.groundLayer);
                                  })
        .Setting("body", "string", "Dynamic", "it falls and is pushed")
        .Setting("freezeRotation", "bool", true, "it never tips over")
        .Setting("friction", "float", 0, "it slides along walls instead of sticking")
        .Setting("tag", "string", "Player", "what hazards and finishes look for")
        .Setting("layer", "string", "Player", "its physics layer")
        .Setting("animator", "file", "Art/Character/Player.json",
                 "its running, jumping and dying art")
        .Required());
}  // namespace

bool PlayerController::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
