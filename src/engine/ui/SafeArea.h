#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/LayoutController.h"

namespace engine {

// Fits its rectangle to the window's safe area (the part no notch or rounded
// corner covers) by setting its anchors, so children laid out inside it stay
// visible. On desktop the safe area is the whole window; the UI system lets
// tests and the host set another.
class SafeArea : public Component, public LayoutController {
  public:
    int LayoutPhase() const override { return kSafeArea; }
    bool LayoutDirty() override;
    void ApplyLayout() override;
    Component& LayoutComponent() override { return *this; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Anchors(Vec2& min, Vec2& max);
};

}  // namespace engine
