#pragma once
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BaseComponent.h"

// A placeholder rectangle as tall as the banner strip, so a layout keeps that
// room free. Acts once, before its first frame.
class Banner : public BaseComponent {
  public:
    void Start() override;

  private:
    engine::Ref<engine::RectTransform> _rect;
};
