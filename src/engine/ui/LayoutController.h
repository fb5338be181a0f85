#pragma once

namespace engine {

class Component;

// A component that sets rectangles of its own object or its children (grid
// layouts, size fitters, safe areas). The UI system asks the enabled ones each
// frame before it draws or looks under the pointer, in phase order: sizes
// before the positions that depend on them.
class LayoutController {
  public:
    enum Phase { kSafeArea = 0, kSize = 1, kPosition = 2 };
    virtual ~LayoutController() = default;
    virtual int LayoutPhase() const = 0;
    // True when something it depends on changed since it last applied.
    virtual bool LayoutDirty() = 0;
    virtual void ApplyLayout() = 0;
    virtual Component& LayoutComponent() = 0;
};

}  // namespace engine
