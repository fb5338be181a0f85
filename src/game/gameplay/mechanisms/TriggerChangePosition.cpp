/*
 * Moves whatever enters its area to a target object's position, optionally keeping the offset from
 * the area's own position. There is no tag filter, so any entering shape is moved, and without a
 * target nothing happens.
 */
#include "game/gameplay/mechanisms/TriggerChangePosition.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(TriggerChangePosition)

void TriggerChangePosition::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* target = targetPoint.get();
    if (!target) return;
    // Straight to the transform; the physics moves the body there before its
    // next step and keeps its velocity.
    engine::Transform& moved = other.gameObject()->transform();
    // A full 3D position, so the moved object also takes the target's z when no offset is added.
    engine::Vec3 to = target->transform().position();
    // Area at (10, 0), shape at (11, 2) and target at (50, 5) give (51, 7). The shape's old
    // position is read here, before SetPosition replaces it.
    if (addOffset) to = moved.position() - transform().position() + to;
    moved.SetPosition(to);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("TriggerChangePosition", "#ffa040e0",
               "a trigger area that moves what enters it to another place (a portal)")
        .Object("targetPoint", &TriggerChangePosition::targetPoint,
                "the object whose position it is moved to")
        .Field("addOffset", &TriggerChangePosition::addOffset, false,
               "keep where in the area it entered, relative to the target")
        .Setting("isTrigger", "bool", true, "shapes pass through it"));
}  // namespace

bool TriggerChangePosition::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
