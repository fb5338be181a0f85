/*
 * Holds the circle's radius and passes it to the shape builder; a new radius, set or read, ends in
 * ShapeChanged.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/assets/FieldReader.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    // Clamped before the comparison, so setting -1 on a zero radius rebuilds nothing. Deserialize
    // reports a negative radius instead.
    radius = radius < 0 ? 0 : radius;
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& out) const {
    out.AddCircle(offset(), radius_);
}

bool CircleCollider2D::Deserialize(FieldReader& reader) {
    bool ok = DeserializeCommon(reader);
    float radius = radius_;
    if (reader.Read("radius", radius)) {
        if (radius < 0)
            ok = reader.Fail("radius", "must not be negative");
        else
            radius_ = radius;
    } else {
        ok = false;
    }
    ShapeChanged();
    return ok;
}

TRAPWISE_REGISTER_COMPONENT(CircleCollider2D)

}  // namespace engine
