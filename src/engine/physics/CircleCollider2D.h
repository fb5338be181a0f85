#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` around `offset`; a non-uniform scale uses its larger axis.
class CircleCollider2D : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    bool Deserialize(FieldReader& reader) override;

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
