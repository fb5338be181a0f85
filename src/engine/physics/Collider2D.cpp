/*
 * Holds the fields that shapes share and tells the physics world when to attach, rebuild or detach
 * them. OnEnable attaches and OnDisable detaches; in between, changed fields end in ShapeChanged,
 * which does nothing while link_ is null. The point and bounds queries read fixtures_, so they
 * find nothing while it is empty.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/assets/FieldReader.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
uint64_t NextCreationOrder() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Collider2D::Collider2D() : creationOrder_(NextCreationOrder()) {}

Collider2D::~Collider2D() {
    // Normally gone already: the world tells physics before it deletes.
    if (link_)
        if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->DetachQuietly(*this);
}

void Collider2D::OnEnable() {
    world().System<PhysicsWorld>().AttachCollider(*this);
}

void Collider2D::OnDisable() {
    // FindSystem, unlike System, doesn't create a physics world just to leave it.
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->DetachCollider(*this);
}

void Collider2D::ShapeChanged() {
    if (link_) world().System<PhysicsWorld>().RebuildCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D material) {
    if (material_ == material) return;
    material_ = material;
    ShapeChanged();
}

void Collider2D::SetFriction(float f) {
    // Edits a copy, so SetSharedMaterial can still compare with the old material and skip a
    // needless rebuild.
    PhysicsMaterial2D m = material_;
    m.friction = f < 0 ? 0 : f;
    SetSharedMaterial(m);
}

void Collider2D::SetBounciness(float b) {
    PhysicsMaterial2D m = material_;
    m.bounciness = b < 0 ? 0 : b;
    SetSharedMaterial(m);
}

void Collider2D::SetDensity(float d) {
    d = d < 0 ? 0 : d;
    if (density_ == d) return;
    density_ = d;
    ShapeChanged();
}

// The walk starts at the collider's own object, so a body there wins over a parent's. A released
// body is passed over and the search goes on upwards.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (GameObject* o = gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->released_) return rb;
    return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Once linked, the link answers, with null for a static body; the search serves only a
    // collider outside the world.
    return link_ ? link_->rigidbody : FindRigidbody();
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

bool Collider2D::WorldBounds(Rect& box) const {
    b2AABB all;
    bool any = false;
    for (b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        // A chain shape has one child per edge, so a single fixture can add several boxes.
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB one;
            shape->ComputeAABB(&one, f->GetBody()->GetTransform(), child);
            // The first box replaces all, whose corners are not initialised; combining with it
            // would mix in garbage.
            if (any)
                all.Combine(one);
            else
                all = one;
            any = true;
        }
    }
    if (!any) return false;
    // Corners become origin and size: (1, 2) to (4, 6) gives {1, 2, 3, 4}.
    box = {all.lowerBound.x, all.lowerBound.y, all.upperBound.x - all.lowerBound.x,
           all.upperBound.y - all.lowerBound.y};
    return true;
}

bool Collider2D::Deserialize(FieldReader& reader) {
    bool ok = DeserializeCommon(reader);
    ShapeChanged();
    return ok;
}

// Doesn't rebuild, so that a derived shape can read its own fields too and rebuild once at the
// end. Each number goes through a local, so a negative one is reported without reaching the
// member, and the fields after it are still read.
bool Collider2D::DeserializeCommon(FieldReader& reader) {
    bool ok = true;
    ok &= reader.Read("isTrigger", isTrigger_);
    ok &= reader.Read("offset", offset_);
    float friction = material_.friction, bounciness = material_.bounciness, density = density_;
    if (reader.Read("friction", friction)) {
        if (friction < 0)
            ok = reader.Fail("friction", "must not be negative");
        else
            material_.friction = friction;
    } else {
        ok = false;
    }
    if (reader.Read("bounciness", bounciness)) {
        if (bounciness < 0)
            ok = reader.Fail("bounciness", "must not be negative");
        else
            material_.bounciness = bounciness;
    } else {
        ok = false;
    }
    if (reader.Read("density", density)) {
        if (density < 0)
            ok = reader.Fail("density", "must not be negative");
        else
            density_ = density;
    } else {
        ok = false;
    }
    return ok;
}

}  // namespace engine
