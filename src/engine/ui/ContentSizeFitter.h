#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/LayoutController.h"

namespace engine {

// Sizes its rectangle to what its grid layout (or text) on the same object
// needs, like Unity's ContentSizeFitter with PreferredSize: the usual content
// of a scroll view, which grows with its tiles.
class ContentSizeFitter : public Component, public LayoutController {
  public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    int LayoutPhase() const override { return kSize; }
    bool LayoutDirty() override;
    void ApplyLayout() override;
    Component& LayoutComponent() override { return *this; }

    void OnEnable() override;
    void OnDisable() override;
    bool Deserialize(FieldReader& r) override;

  private:
    Vec2 Preferred();
};

}  // namespace engine
