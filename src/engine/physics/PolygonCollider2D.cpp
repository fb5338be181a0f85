/*
 * Keeps an outline and the convex pieces derived from it in step, and hands the pieces, shifted by
 * the offset, to a ShapeBuilder. SetPoints and Deserialize split a new outline before they call
 * ShapeChanged, so a rebuild finds the new pieces.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {
    Split();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Split();
    ShapeChanged();
}

void PolygonCollider2D::Split() {
    pieces_ = DecomposePolygon(points_);
    // An empty outline is not an error: it gives no pieces and no warning.
    if (!pieces_.empty() || points_.empty()) return;
    std::vector<Vec2> hull = ConvexHull(points_);
    std::string where = gameObject() ? " on '" + gameObject()->Path() + "'" : "";
    Log::Warning("PolygonCollider2D" + where + ": the outline of " +
                 std::to_string(points_.size()) +
                 " points crosses itself or has no area; using its convex hull");
    if (!hull.empty()) pieces_ = DecomposePolygon(hull);
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& out) const {
    std::vector<Vec2> moved;
    for (const auto& piece : pieces_) {
        moved.clear();
        for (Vec2 p : piece) moved.push_back(p + offset());
        out.AddPolygon(moved);
    }
}

bool PolygonCollider2D::Deserialize(FieldReader& reader) {
    bool ok = DeserializeCommon(reader);
    // Reads into a copy, so a failed read leaves the outline and its pieces as they were.
    std::vector<Vec2> points = points_;
    if (reader.Read("points", points)) {
        points_ = std::move(points);
        Split();
    } else {
        ok = false;
    }
    ShapeChanged();
    return ok;
}

TRAPWISE_REGISTER_COMPONENT(PolygonCollider2D)

}  // namespace engine
