#pragma once
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseComponent.h"

// Lifts the bottom edge of a rectangle above the banner strip (and puts its
// left edge on its anchor). Acts once, before its first frame.
class BannerPadding : public BaseComponent {
  public:
    void Start() override;
    unsigned Callbacks() const override { return 0; }

  private:
    engine::Ref<engine::RectTransform> _rect;
};
