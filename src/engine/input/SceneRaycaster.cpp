#include "engine/input/SceneRaycaster.h"

#include "engine/scene/World.h"

#if __has_include("engine/render/Camera.h") && __has_include("engine/physics/PhysicsWorld.h")
#define TRAPWISE_SCENE_RAYCAST 1
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#endif

namespace engine {

bool SceneRaycaster::ScreenToWorld([[maybe_unused]] World& world, [[maybe_unused]] Vec2 screenPx,
                                   [[maybe_unused]] Vec2& out) {
#ifdef TRAPWISE_SCENE_RAYCAST
    Camera* cam = Camera::Main(world);
    if (!cam) return false;
    out = cam->ScreenToWorldPoint(Vec3(screenPx, 0)).xy();
    return true;
#else
    return false;
#endif
}

GameObject* SceneRaycaster::Raycast([[maybe_unused]] Vec2 screenPx) {
#ifdef TRAPWISE_SCENE_RAYCAST
    PhysicsWorld* physics = world_.FindSystem<PhysicsWorld>();
    Vec2 p;
    if (!physics || !ScreenToWorld(world_, screenPx, p)) return nullptr;
    for (Collider2D* c : physics->OverlapPointAll(p, mask_))
        if (c && c->gameObject()->activeInHierarchy()) return c->gameObject();
#endif
    return nullptr;
}

}  // namespace engine
