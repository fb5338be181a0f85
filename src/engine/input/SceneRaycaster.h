#pragma once
#include <cstdint>

#include "engine/input/Raycaster.h"
#include "engine/scene/Math.h"

namespace engine {

class World;

// Finds the scene object whose shape (trigger areas included) is top-most
// under a window point, through the main camera.
class SceneRaycaster : public Raycaster {
  public:
    explicit SceneRaycaster(World& world) : world_(world) {}

    GameObject* Raycast(Vec2 screenPx) override;

    // Physics layers that take pointer events; all by default.
    uint32_t mask() const { return mask_; }
    void SetMask(uint32_t m) { mask_ = m; }

    // Window pixels to a world point through the main camera; false without one.
    static bool ScreenToWorld(World& world, Vec2 screenPx, Vec2& out);

  private:
    World& world_;
    uint32_t mask_ = 0xFFFFFFFFu;
};

}  // namespace engine
