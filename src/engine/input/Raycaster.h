#pragma once
#include "engine/scene/Math.h"

namespace engine {

class GameObject;

// Finds what a pointer is over. The input system asks its raycasters in
// priority order; the first that hits anything decides, so the UI, asked
// first, hides the scene behind it.
class Raycaster {
  public:
    virtual ~Raycaster() = default;
    // The top-most object under a point in window pixels, or null.
    virtual GameObject* Raycast(Vec2 screenPx) = 0;
};

}  // namespace engine
