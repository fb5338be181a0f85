/*
 * Maps the window point into the world through the main camera, then returns the object of the
 * first active collider physics reports there, so that list's order decides the hit.
 */
#include "engine/input/SceneRaycaster.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

bool SceneRaycaster::ScreenToWorld(World& world, Vec2 screenPx, Vec2& out) {
    Camera* cam = Camera::Main(world);
    if (!cam) return false;
    out = cam->ScreenToWorldPoint(screenPx);
    return true;
}

GameObject* SceneRaycaster::Raycast(Vec2 screenPx) {
    // Asking for the physics system would create one in a world without physics.
    PhysicsWorld* physics = world_.FindSystem<PhysicsWorld>();
    Vec2 p;
    if (!physics || !ScreenToWorld(world_, screenPx, p)) return nullptr;
    // An inactive collider doesn't end the search; the next one in the list gets its chance.
    for (Collider2D* c : physics->OverlapPointAll(p, mask_))
        if (c && c->isActiveAndEnabled()) return c->gameObject();
    return nullptr;
}

}  // namespace engine
