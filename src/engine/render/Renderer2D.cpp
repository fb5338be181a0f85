/*
 * Keeps a renderer in its world's render system only while it is enabled, so a disabled one is
 * never collected or drawn.
 */
#include "engine/render/Renderer2D.h"

#include "engine/assets/FieldReader.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {

void Renderer2D::OnEnable() {
    world().System<RenderSystem>().Add(this);
}
void Renderer2D::OnDisable() {
    world().System<RenderSystem>().Remove(this);
}

bool Renderer2D::ReadSorting(FieldReader& r) {
    bool ok = r.Read("sortingLayerName", sortingLayerName);
    // Not short-circuited: sortingOrder is read even when the name failed.
    ok &= r.Read("sortingOrder", sortingOrder);
    return ok;
}

}  // namespace engine
