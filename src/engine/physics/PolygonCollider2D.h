#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A polygon of `points` (either winding) moved by `offset`. Concave outlines
// and ones with more than 8 points are split into convex pieces; an outline
// that crosses itself is logged and replaced by its convex hull.
class PolygonCollider2D : public Collider2D {
  public:
    PolygonCollider2D();

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    // The convex pieces the shapes are made of, in local space without offset.
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }
    bool Deserialize(FieldReader& reader) override;

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    void Split();

    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace engine
