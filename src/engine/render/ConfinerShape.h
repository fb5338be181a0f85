#pragma once
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// The area a camera's view must stay inside. Keeps the whole view rectangle
// in, not just its centre: the centre is clamped to the shape shrunk by half
// the view. Convex shapes are exact; a concave one is confined by its convex
// hull. A view larger than the shape is centred on it.
class ConfinerShape {
  public:
    // World points of a polygon, in either winding. Fewer than 3 confine nothing.
    void SetPoints(std::vector<Vec2> points);
    const std::vector<Vec2>& points() const { return hull_; }
    bool empty() const { return hull_.size() < 3; }
    // False when SetPoints had to fall back to the convex hull.
    bool wasConvex() const { return wasConvex_; }
    Rect bounds() const { return bounds_; }

    // The point nearest to center at which a view of halfSize fits inside.
    Vec2 Confine(Vec2 center, Vec2 halfSize) const;

  private:
    std::vector<Vec2> Region(Vec2 halfSize) const;

    std::vector<Vec2> hull_;  // counter-clockwise
    Rect bounds_;
    bool wasConvex_ = true;
};

}  // namespace engine
