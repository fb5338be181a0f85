#pragma once
#include <box2d/box2d.h>

#include <array>
#include <span>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Transform;

// Turns a collider's shapes, given in its object's local space, into fixtures
// on the body it moves with. The local-to-body map is affine (positions,
// rotations and scales of the transforms between the two), so it is taken
// once from three points. Shapes Box2D would refuse (too small, collinear,
// not finite) are left out and counted.
class ShapeBuilder {
  public:
    using Pose = std::array<Vec2, 3>;  // image of (0,0), then the x and y axes

    ShapeBuilder(b2Body& body, const b2FixtureDef& def, const Transform& shape,
                 const Transform& bodySpace);

    // The map from shape space to body space.
    static Pose PoseOf(const Transform& shape, const Transform& bodySpace);
    static bool SamePose(const Pose& a, const Pose& b);

    void AddBox(Vec2 center, Vec2 size);
    // A convex polygon of at most 8 points, either winding.
    void AddPolygon(std::span<const Vec2> points);
    void AddCircle(Vec2 center, float radius);
    // A two-sided segment.
    void AddEdge(Vec2 a, Vec2 b);
    // A closed one-sided chain; solid on the left of its direction (a
    // counter-clockwise loop is hit from outside).
    void AddLoop(std::span<const Vec2> points);

    const Pose& pose() const { return pose_; }
    int rejected() const { return rejected_; }
    std::vector<b2Fixture*> TakeFixtures() { return std::move(fixtures_); }

  private:
    b2Vec2 Map(Vec2 p) const;
    void Make(const b2Shape& shape);

    b2Body& body_;
    b2FixtureDef def_;
    Pose pose_;
    std::vector<b2Fixture*> fixtures_;
    int rejected_ = 0;
};

}  // namespace engine
