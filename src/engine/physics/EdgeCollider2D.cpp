/*
 * Stores a polyline and hands it to the ShapeBuilder as separate edges, calling ShapeChanged()
 * whenever the points are set or read.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/assets/FieldReader.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& out) const {
    // n points make n - 1 edges; comparing i + 1 keeps an empty list from wrapping the unsigned
    // size.
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        out.AddEdge(points_[i] + offset(), points_[i + 1] + offset());
}

bool EdgeCollider2D::Deserialize(FieldReader& reader) {
    bool ok = DeserializeCommon(reader);
    // Reads into a copy, so a failed or too short read leaves points_ as it was.
    std::vector<Vec2> points = points_;
    if (reader.Read("points", points)) {
        if (points.size() < 2)
            ok = reader.Fail("points", "needs at least 2 points");
        else
            points_ = std::move(points);
    } else {
        ok = false;
    }
    ShapeChanged();
    return ok;
}

TRAPWISE_REGISTER_COMPONENT(EdgeCollider2D)

}  // namespace engine
