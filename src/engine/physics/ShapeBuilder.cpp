/*
 * Maps collider shapes from their object's space into the body's and makes one Box2D fixture for
 * each shape that passes the checks. The constructor takes the map once as a Pose, Map applies it
 * to points, and the Add methods test the result before Make creates the fixture. Size is tested
 * after the mapping, because the scale decides whether a shape is too small. The fixtures collect
 * here until TakeFixtures hands them over.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ConvexHull.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Box2D merges points closer than this and asserts on what is left over.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = 10.0f * b2_epsilon;

bool Finite(b2Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Convex hull (counter-clockwise) of welded points; empty when it has no area.
std::vector<b2Vec2> SafeHull(std::span<const b2Vec2> in) {
    std::vector<b2Vec2> pts;
    for (b2Vec2 p : in) {
        if (!Finite(p)) return {};
        // Compares with all points kept so far, not just the last one, since near points need not
        // be neighbours in the input.
        bool near = std::any_of(pts.begin(), pts.end(), [&](b2Vec2 q) {
            return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance;
        });
        if (!near) pts.push_back(p);
    }
    std::vector<b2Vec2> hull = MonotoneChainHull(std::move(pts));
    if (hull.size() < 3) return {};
    float area = 0;
    for (size_t i = 0; i < hull.size(); ++i) area += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
    // Box2D needs an area above b2_epsilon to work out a polygon's centroid.
    if (0.5f * area < kMinArea) return {};
    return hull;
}

// Goes through world space and undoes the body's position and rotation but not its scale, which a
// Box2D body cannot hold, so it stays in the shape. With the body at (2,0) turned by 90 degrees,
// world point (2,1) becomes (1,0).
b2Vec2 ToBody(const Transform& shape, const Transform& bodySpace, Vec2 local) {
    Vec2 w = shape.TransformPoint(Vec3(local, 0)).xy();
    Vec2 d = w - bodySpace.position().xy();
    float r = -bodySpace.rotation() * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

}  // namespace

ShapeBuilder::ShapeBuilder(b2Body& body, const b2FixtureDef& def, const Transform& shape,
                           const Transform& bodySpace)
    : body_(body), def_(def), pose_(PoseOf(shape, bodySpace)) {}

ShapeBuilder::Pose ShapeBuilder::PoseOf(const Transform& shape, const Transform& bodySpace) {
    b2Vec2 o = ToBody(shape, bodySpace, {0, 0});
    // Subtracting the origin's image leaves only rotation, scale and shear in the two axes.
    b2Vec2 x = ToBody(shape, bodySpace, {1, 0}) - o;
    b2Vec2 y = ToBody(shape, bodySpace, {0, 1}) - o;
    return {Vec2{o.x, o.y}, Vec2{x.x, x.y}, Vec2{y.x, y.y}};
}

// The tolerance absorbs rounding when the same pose is computed again after the objects moved.
bool ShapeBuilder::SamePose(const Pose& a, const Pose& b) {
    constexpr float kEps = 1e-5f;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x - b[i].x) > kEps || std::abs(a[i].y - b[i].y) > kEps) return false;
    return true;
}

b2Vec2 ShapeBuilder::Map(Vec2 p) const {
    // With origin (1,2) and axes (2,0) and (0,2), the point (0.5,1) maps to (2,4).
    Vec2 v = pose_[0] + pose_[1] * p.x + pose_[2] * p.y;
    return {v.x, v.y};
}

void ShapeBuilder::Make(const b2Shape& shape) {
    b2FixtureDef def = def_;
    // May point at the caller's local shape, because CreateFixture clones it.
    def.shape = &shape;
    fixtures_.push_back(body_.CreateFixture(&def));
}

void ShapeBuilder::AddBox(Vec2 center, Vec2 size) {
    Vec2 h = size * 0.5f;
    const Vec2 corners[4] = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y},
                             center + Vec2{h.x, h.y}, center + Vec2{-h.x, h.y}};
    // Added as a polygon because the map can turn or shear the box.
    AddPolygon(corners);
}

void ShapeBuilder::AddPolygon(std::span<const Vec2> points) {
    // Has to come first: mapped below holds only this many points.
    if (points.size() > b2_maxPolygonVertices) {
        ++rejected_;
        return;
    }
    b2Vec2 mapped[b2_maxPolygonVertices];
    for (size_t i = 0; i < points.size(); ++i) mapped[i] = Map(points[i]);
    // The hull also restores counter-clockwise order after a mirroring scale.
    std::vector<b2Vec2> hull = SafeHull(std::span<const b2Vec2>(mapped, points.size()));
    if (hull.empty()) {
        ++rejected_;
        return;
    }
    b2PolygonShape shape;
    shape.Set(hull.data(), int32(hull.size()));
    Make(shape);
}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
    // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 under scales 2
    // and 3 becomes 1.5.
    float scale = std::max(pose_[1].Length(), pose_[2].Length());
    b2CircleShape shape;
    shape.m_p = Map(center);
    shape.m_radius = radius * scale;
    if (!Finite(shape.m_p) || !std::isfinite(shape.m_radius) || shape.m_radius < kWeldDistance) {
        ++rejected_;
        return;
    }
    Make(shape);
}

void ShapeBuilder::AddEdge(Vec2 a, Vec2 b) {
    b2Vec2 p = Map(a), q = Map(b);
    // An edge no longer than b2_linearSlop is counted as rejected.
    if (!Finite(p) || !Finite(q) || b2DistanceSquared(p, q) <= b2_linearSlop * b2_linearSlop) {
        ++rejected_;
        return;
    }
    b2EdgeShape shape;
    shape.SetTwoSided(p, q);
    Make(shape);
}

void ShapeBuilder::AddLoop(std::span<const Vec2> points) {
    std::vector<b2Vec2> pts;
    for (Vec2 p : points) {
        b2Vec2 m = Map(p);
        if (!Finite(m)) {
            ++rejected_;
            return;
        }
        // CreateLoop asserts on neighbouring points this close, so they are dropped here, and the
        // loop after this does the same for the last and first point.
        if (pts.empty() || b2DistanceSquared(pts.back(), m) > b2_linearSlop * b2_linearSlop)
            pts.push_back(m);
    }
    while (pts.size() > 1 &&
           b2DistanceSquared(pts.back(), pts.front()) <= b2_linearSlop * b2_linearSlop)
        pts.pop_back();
    if (pts.size() < 3) {
        ++rejected_;
        return;
    }
    // A mirroring scale turns the loop inside out; keep the solid side.
    if (pose_[1].x * pose_[2].y - pose_[1].y * pose_[2].x < 0) std::reverse(pts.begin(), pts.end());
    b2ChainShape shape;
    // Copies the points and adds the closing edge itself, so the first point must not be repeated
    // at the end.
    shape.CreateLoop(pts.data(), int32(pts.size()));
    Make(shape);
}

}  // namespace engine
