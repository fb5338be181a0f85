#pragma once
#include <span>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// Splits a simple polygon (either winding, no self-crossings) into convex,
// counter-clockwise pieces of at most maxVertices points: ear clipping, then
// neighbouring triangles merged while the result stays convex and small
// enough. Repeated and collinear points are dropped first. Empty when the
// polygon has no area or crosses itself.
std::vector<std::vector<Vec2>> DecomposePolygon(std::span<const Vec2> points, int maxVertices = 8);

// The convex hull, counter-clockwise; the fallback for a polygon that cannot
// be split.
std::vector<Vec2> ConvexHull(std::span<const Vec2> points);

}  // namespace engine
