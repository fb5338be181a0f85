#include "game/gameplay/PlayerController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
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
    if (!_isGround || !enabled()) return;
    FeedbackHelper::Jump();
    _jump = true;
}

void PlayerController::FixedUpdate() {
    LookUp();
    engine::Vec3 feet = groundPoint ? groundPoint->transform().position() : transform().position();
    auto& physics = world().System<engine::PhysicsWorld>();
    _isGround = physics.OverlapCircle(feet.xy(), kGroundRadius, groundLayer) != nullptr;

    engine::Rigidbody2D* body = _body.get();
    if (!body) return;
    Vec2 v = body->velocity();
    v.x = _moveHorizontal == 0 ? 0 : (_moveHorizontal > 0 ? moveSpeed : -moveSpeed);
    body->SetVelocity(v);

    if (_jump) {
        // Accepted on the ground, so done even if the feet left it since.
        _jump = false;
        body->AddForce({0, jumpForce}, ForceMode2D::Force);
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
    if (_isDead || !gameObject()->CompareTag(Tags::Player)) return;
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
