#pragma once

namespace engine {

// Registers the render module's component types (SpriteRenderer, TileLayer,
// Animator, Camera, FollowCamera2D) with the component registry. Static
// libraries drop unreferenced registration objects, so hosts call this.
void RegisterRenderComponents();

}  // namespace engine
