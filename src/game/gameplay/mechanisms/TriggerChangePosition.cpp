#include "game/gameplay/mechanisms/TriggerChangePosition.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider2D.h"

TRAPWISE_REGISTER_COMPONENT(TriggerChangePosition)

void TriggerChangePosition::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* target = targetPoint.get();
    if (!target) return;
    // Straight to the transform; the physics moves the body there before its
    // next step and keeps its velocity.
    engine::Transform& moved = other.gameObject()->transform();
    engine::Vec3 to = target->transform().position();
    if (addOffset) to = moved.position() - transform().position() + to;
    moved.SetPosition(to);
}

bool TriggerChangePosition::Deserialize(engine::FieldReader& reader) {
    return reader.Read("targetPoint", targetPoint) && reader.Read("addOffset", addOffset);
}
