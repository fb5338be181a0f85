/*
 * Keeps a rigidbody's settings in fields and passes them on to the Box2D body when there is one,
 * so they can be set before it exists. Getters for velocity, mass and pose prefer the body,
 * because the simulation changes it. Body type, enabling and MovePosition go through PhysicsWorld,
 * while plain settings go straight to Box2D. Angles are degrees on this side and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/assets/FieldReader.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
constexpr float kRadToDeg = 1.0f / kDegToRad;
constexpr float kMinMass = 0.0001f;
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

b2Body* Rigidbody2D::body() const {
    return link_ ? link_->body : nullptr;
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld& physics = world().System<PhysicsWorld>();
    physics.LinkFor(*this);
    physics.UpdateBodyEnabled(*this);
    physics.AdoptColliders(*this);
}

void Rigidbody2D::OnDisable() {
    // The system is looked up and checked for null here, so disabling does not depend on the
    // physics still being there.
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->UpdateBodyEnabled(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    // Without a link only type_ is stored.
    if (link_) world().System<PhysicsWorld>().ChangeBodyType(*this);
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* b = body()) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Stored in either case; Box2D ignores a velocity given to a static body, so there only the
    // field takes it.
    velocity_ = v;
    if (b2Body* b = body()) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = body()) return b->GetAngularVelocity() * kRadToDeg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = body()) b->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = body();
    // Unlike a velocity, a force is not kept for later: without a dynamic body it is dropped.
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D clears applied forces after every step, so Force acts for one step.
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

// Box2D reports mass 0 for bodies that are not dynamic, so those fall back to the set mass_ even
// with auto mass.
float Rigidbody2D::mass() const {
    if (useAutoMass_)
        if (b2Body* b = body(); b && b->GetType() == b2_dynamicBody) return b->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Written so that NaN, which fails every comparison, also ends up as kMinMass.
    mass_ = mass > kMinMass ? mass : kMinMass;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    b2Body* b = body();
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Recomputes mass, centre and inertia from the fixtures' densities. With auto mass that is the
    // result; otherwise it is the base for the scaling below, so repeated calls do not scale
    // twice.
    b->ResetMassData();
    if (useAutoMass_) return;
    // Keep the shape's centre and spread of mass, scaled to the set mass.
    b2MassData md;
    b->GetMassData(&md);
    float cc = b2Dot(md.center, md.center);
    // Box2D gives and takes inertia about the body's origin, but only the part about the centre of
    // mass scales with the mass. Mass 2, I 3 and a centre 1 away leave 1; a set mass of 4 scales
    // that to 2, and md.I becomes 2 + 4 * 1 = 6.
    float centralI = md.I - md.mass * cc;
    float scaledI = md.mass > 0 ? centralI * (mass_ / md.mass) : 0.0f;
    md.mass = mass_;
    md.I = scaledI > 1e-9f ? scaledI + mass_ * cc : 0.0f;
    b->SetMassData(&md);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* b = body()) b->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (b2Body* b = body()) {
        b->SetFixedRotation(freeze);
        // SetFixedRotation makes Box2D recompute the mass from the shapes, so the set mass has to
        // be applied again.
        ApplyMass();
    }
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative damping would speed the body up.
    drag_ = drag < 0 ? 0 : drag;
    if (b2Body* b = body()) b->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    if (b2Body* b = body()) b->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    // Without a link the flag waits for OnEnable, which calls UpdateBodyEnabled.
    if (link_) world().System<PhysicsWorld>().UpdateBodyEnabled(*this);
}

void Rigidbody2D::Sleep() {
    if (b2Body* b = body()) b->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = body()) b->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = body();
    // Box2D's awake flag says nothing about whether the body is enabled, so both are asked.
    return b && b->IsEnabled() && b->IsAwake();
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    if (released_) return;
    // Only records the target and files a request; calling again before it is carried out replaces
    // the target.
    moveTarget_ = worldPosition;
    moving_ = true;
    world().System<PhysicsWorld>().RequestMove(*this);
}

Vec2 Rigidbody2D::position() const {
    // The body's own pose, which can differ from a transform changed since the last sync.
    if (b2Body* b = body()) return {b->GetPosition().x, b->GetPosition().y};
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = body()) return b->GetAngle() * kRadToDeg;
    return transform().rotation();
}

bool Rigidbody2D::Deserialize(FieldReader& reader) {
    // A bad field clears ok but does not stop the rest, so the valid fields are applied even when
    // this returns false.
    bool ok = true;
    RigidbodyType2D type = type_;
    if (reader.ReadEnum("bodyType", type,
                        {{"Dynamic", RigidbodyType2D::Dynamic},
                         {"Kinematic", RigidbodyType2D::Kinematic},
                         {"Static", RigidbodyType2D::Static}})) {
        // Catches a number that matches none of the three types before it reaches SetBodyType.
        int v = static_cast<int>(type);
        if (v < 0 || v > 2)
            ok = reader.Fail("bodyType", "must be Dynamic, Kinematic or Static (0, 1 or 2)");
        else
            SetBodyType(type);
    } else {
        ok = false;
    }
    float gravity = gravityScale_, mass = mass_, drag = drag_, angularDrag = angularDrag_;
    bool autoMass = useAutoMass_, freeze = freezeRotation_, simulated = simulated_;
    if (reader.Read("gravityScale", gravity))
        SetGravityScale(gravity);
    else
        ok = false;
    // Held back until the end, when mass_ has its new value too, so the last ApplyMass sees both.
    if (!reader.Read("useAutoMass", autoMass)) ok = false;
    if (reader.Read("mass", mass)) {
        // The negated test refuses NaN as well.
        if (!(mass > 0))
            ok = reader.Fail("mass", "must be above 0");
        else
            mass_ = mass;
    } else {
        ok = false;
    }
    if (reader.Read("freezeRotation", freeze))
        SetFreezeRotation(freeze);
    else
        ok = false;
    if (reader.Read("drag", drag))
        SetDrag(drag);
    else
        ok = false;
    if (reader.Read("angularDrag", angularDrag))
        SetAngularDrag(angularDrag);
    else
        ok = false;
    if (reader.Read("simulated", simulated))
        SetSimulated(simulated);
    else
        ok = false;
    SetUseAutoMass(autoMass);  // applies the mass as well
    return ok;
}

TRAPWISE_REGISTER_COMPONENT(Rigidbody2D)

}  // namespace engine
