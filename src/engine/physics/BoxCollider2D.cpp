/*
 * Holds the box's size and passes it to the shape builder; a new size, set or read, ends in
 * ShapeChanged, so shapes already in the world follow.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/assets/FieldReader.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& out) const {
    out.AddBox(offset(), size_);
}

bool BoxCollider2D::Deserialize(FieldReader& reader) {
    bool ok = DeserializeCommon(reader);
    Vec2 size = size_;
    if (reader.Read("size", size)) {
        // A negative size is reported and the old one stays.
        if (size.x < 0 || size.y < 0)
            ok = reader.Fail("size", "must not be negative");
        else
            size_ = size;
    } else {
        ok = false;
    }
    ShapeChanged();
    return ok;
}

TRAPWISE_REGISTER_COMPONENT(BoxCollider2D)

}  // namespace engine
