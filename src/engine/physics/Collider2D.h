#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class b2Fixture;

namespace engine {

class FieldReader;
class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;
struct BodyLink;

// Base of the shapes. A collider moves with the nearest Rigidbody2D on its
// object or its parents; without one it sits on a static body of its own at
// its transform. Its shapes are in the world while it is enabled on an active
// object, and follow the object's world scale.
class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2D material);
    float friction() const { return material_.friction; }
    void SetFriction(float f);
    float bounciness() const { return material_.bounciness; }
    void SetBounciness(float b);
    // Only matters on a Rigidbody2D that uses its automatic mass.
    float density() const { return density_; }
    void SetDensity(float d);

    // The body this shape moves with, or null for a static shape.
    Rigidbody2D* attachedRigidbody() const;
    // Whether a world point lies inside one of the shapes in the world.
    bool OverlapPoint(Vec2 worldPoint) const;
    // The world box around the shapes in the world (their skin included);
    // false, and box untouched, while it has none.
    bool WorldBounds(Rect& box) const;
    // Later colliders have higher numbers; point queries break ties with it.
    uint64_t creationOrder() const { return creationOrder_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

    void OnEnable() override;
    void OnDisable() override;
    bool Deserialize(FieldReader& reader) override;

  protected:
    // Adds the shapes in the object's local space, offset included.
    virtual void BuildShapes(ShapeBuilder& out) const = 0;
    // Rebuilds the shapes after a field that shapes them changed.
    void ShapeChanged();
    // Reads the fields every collider has, without rebuilding.
    bool DeserializeCommon(FieldReader& reader);

  private:
    friend class PhysicsWorld;
    // The nearest body in the object or its parents that is not going away.
    Rigidbody2D* FindRigidbody() const;

    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsMaterial2D material_;
    float density_ = 1.0f;
    uint64_t creationOrder_;

    BodyLink* link_ = nullptr;
    bool ownsLink_ = false;
    std::vector<b2Fixture*> fixtures_;
    uint64_t syncedVersion_ = 0;
    std::array<Vec2, 3> pose_{};  // local-to-body map the shapes were built with
    bool warnedEmpty_ = false;
};

}  // namespace engine
