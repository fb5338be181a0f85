#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open line through `points`, solid from both sides; it has no area, so
// point queries pass through it.
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    bool Deserialize(FieldReader& reader) override;

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
