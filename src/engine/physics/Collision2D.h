#pragma once
#include <array>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Math.h"

namespace engine {

class Rigidbody2D;

// A contact between two solid shapes, as one side hears it.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other side's shape
    Collider2D* otherCollider = nullptr;  // this side's own shape
    Rigidbody2D* rigidbody = nullptr;     // the other side's body, null for a static shape
    Rigidbody2D* otherRigidbody = nullptr;
    // The other side's velocity minus this side's, when the contact began
    // (for an exit: when it ended).
    Vec2 relativeVelocity;
    // Points from the other shape towards this one; zero on an exit.
    Vec2 normal;
    int contactCount = 0;
    std::array<Vec2, 2> contacts{};

    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

}  // namespace engine
