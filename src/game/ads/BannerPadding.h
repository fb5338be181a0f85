#pragma once
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseComponent.h"

// Lifts the bottom edge of a rectangle above the banner strip (and puts its
// left edge on its anchor). Acts once, before its first frame.
class BannerPadding : public BaseComponent {
  public:
    void Start() override;

  private:
    engine::Ref<engine::RectTransform> _rect;
};
