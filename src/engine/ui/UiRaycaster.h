#pragma once
#include "engine/input/Raycaster.h"

namespace engine {

class UiSystem;

// Hands the pointer router the UI under a window point, so the UI is asked
// before the scene behind it.
class UiRaycaster : public Raycaster {
  public:
    explicit UiRaycaster(UiSystem& ui) : ui_(ui) {}
    GameObject* Raycast(Vec2 screenPx) override;

  private:
    UiSystem& ui_;
};

}  // namespace engine
