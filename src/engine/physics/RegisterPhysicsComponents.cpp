/*
 * Enters the rigidbody and the five colliders in the shared ComponentRegistry, each under its
 * class name.
 */
#include "engine/physics/RegisterPhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"

namespace engine {

void RegisterPhysicsComponents() {
    auto& r = ComponentRegistry::Instance();
    // Prefabs and level maps find a component by this string, so changing one cuts off the data
    // that already uses it.
    r.Register<Rigidbody2D>("Rigidbody2D");
    r.Register<BoxCollider2D>("BoxCollider2D");
    r.Register<CircleCollider2D>("CircleCollider2D");
    r.Register<PolygonCollider2D>("PolygonCollider2D");
    r.Register<EdgeCollider2D>("EdgeCollider2D");
    r.Register<TilemapCollider2D>("TilemapCollider2D");
}

}  // namespace engine
