#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class b2Body;

namespace engine {

class FieldReader;
class PhysicsWorld;
struct BodyLink;

// A body the physics moves; the colliders on its object and its children move
// with it. Values set while there is no Box2D body yet (inactive object) are
// kept and used when it is made. Disabling the component takes the body out
// of the simulation, as `simulated` false does.
class Rigidbody2D : public Component {
  public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // With useAutoMass false (the default) the body has this mass whatever its
    // shapes; with true the mass comes from the colliders' density and area.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    void Sleep();
    void WakeUp();
    bool IsAwake() const;

    // Moves the body to the point during the next step, pushing what is in the
    // way; for kinematic bodies such as moving platforms.
    void MovePosition(Vec2 worldPosition);
    Vec2 position() const;
    float rotation() const;  // degrees

    // The Box2D body, null until the component first needed it.
    b2Body* body() const;

    void OnEnable() override;
    void OnDisable() override;
    bool Deserialize(FieldReader& reader) override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    // Brings the body's mass in line with the settings, after its shapes or
    // type changed.
    void ApplyMass();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_;  // kept while there is no body
    float angularVelocity_ = 0;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;

    BodyLink* link_ = nullptr;
    bool released_ = false;
    bool moving_ = false;
    Vec2 moveTarget_;
    Vec2 velocityBeforeMove_;
};

}  // namespace engine
