/*
 * Works out world position, rotation and scale from the local values on each call, recursing
 * through the parents, so there is no stored world value to go stale. The setters end in Changed,
 * which takes a new version and, if something watches this transform or one below it, lists it
 * with the world. Watch counts are therefore added all the way up the parent chain.
 */
#include "engine/scene/Transform.h"

#include <atomic>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// One counter for every transform: a re-parented object gets a version above
// anything seen before, whatever its new parents hold.
uint64_t NextVersion() {
    static uint64_t counter = 0;
    return ++counter;
}
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Changed();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
}

// Scale comes first, then rotation, then the offset, and the parents repeat this. With scale 2,
// rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and then (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 s = localScale_;
    Vec2 v = Rotate({local.x * s.x, local.y * s.y}, localRotation_);
    Vec3 inParent{v.x + localPosition_.x, v.y + localPosition_.y, local.z * s.z + localPosition_.z};
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, beginning at the root. A scale of 0 cannot be undone, so
// that axis gives 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec2 v = Rotate({inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotation_);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y),
            safeDiv(inParent.z - localPosition_.z, localScale_.z)};
}

// The local position is already in the parent's space, so this object's own scale and rotation
// play no part.
Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// A plain sum that is not wrapped: 270 above and 180 here give 450.
float Transform::rotation() const {
    const Transform* p = parent();
    return localRotation_ + (p ? p->rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    SetLocalRotation(worldDegrees - (p ? p->rotation() : 0.0f));
}

// Multiplies axis by axis and ignores rotation between the levels, so it is inexact for a turned
// child of an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

// The highest version on the chain, so moving a parent shows here without visiting its children:
// with 5 here and 9 above, the result is 9.
uint64_t Transform::Version() const {
    const Transform* p = parent();
    uint64_t pv = p ? p->Version() : 0;
    return pv > version_ ? pv : version_;
}

void Transform::Touch() {
    Changed();
}

void Transform::Changed() {
    version_ = NextVersion();
    // A transform that is already listed is not listed again, however often it moves.
    if (watchesBelow_ > 0 && listedAt_ == kUnlisted) owner_.world().ListWatchedMove(*this);
}

// A negative n takes watches away. watchesBelow_ includes the watches on this transform itself.
void Transform::AddWatches(int n) {
    watchesHere_ += n;
    watchesBelow_ += n;
    AddWatchesAbove(n);
    if (watchesBelow_ == 0) owner_.world().UnlistWatchedMove(*this);
}

// Leaves this transform's own count alone, which lets SetParent move a whole subtree's watches
// from one chain to another.
void Transform::AddWatchesAbove(int n) {
    for (Transform* p = parent(); p; p = p->parent()) {
        p->watchesBelow_ += n;
        // Nothing left below to tell about; the object may go soon.
        if (p->watchesBelow_ == 0) p->owner_.world().UnlistWatchedMove(*p);
    }
}

}  // namespace engine
