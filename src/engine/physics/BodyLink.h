#pragma once
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// A Box2D body and the scene object whose transform it follows: the body of a
// Rigidbody2D, or the static body of a collider that has none.
struct BodyLink {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;
    int childColliders = 0;  // colliders on other objects than `object`
    // The transform version the body last matched, and the pose it last wrote.
    uint64_t syncedVersion = 0;
    b2Vec2 lastPosition{0, 0};
    float lastAngle = 0;
    size_t index = 0;     // in the physics world's list
    bool moving = false;  // not static: in the physics world's list of those
    // Drawing between steps: the pose the step numbered stepFromStep started
    // from (anything but that step moving it since: drawn where it is).
    b2Vec2 stepFrom{0, 0};
    float stepFromAngle = 0;
    uint64_t stepFromStep = UINT64_MAX;
    // While drawn: the transform's own pose, put back after.
    Vec3 heldPosition;
    float heldRotation = 0;
    bool held = false;
};

}  // namespace engine
