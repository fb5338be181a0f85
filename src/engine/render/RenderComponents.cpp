/*
 * Ties five component types to their string names in the shared registry, and nothing more, so the
 * call has to come before the first lookup of one of these names.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"

namespace engine {

void RegisterRenderComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<TileLayer>("TileLayer");
    r.Register<Animator>("Animator");
    r.Register<Camera>("Camera");
    r.Register<FollowCamera2D>("FollowCamera2D");
}

}  // namespace engine
