#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on `offset`.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    bool Deserialize(FieldReader& reader) override;

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace engine
