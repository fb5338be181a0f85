#pragma once
#include "game/core/BaseComponent.h"

// Base of the list and item widgets inside panels.
class BaseUIElement : public BaseComponent {
  public:
    // Redraws the widget from its data.
    virtual void UpdateElement() = 0;
};
