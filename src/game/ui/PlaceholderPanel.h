#pragma once
#include "game/ui/BaseUIPanel.h"

// A panel with no behaviour of its own: stands in for a screen whose code
// is not written yet (the splash) and serves samples.
class PlaceholderPanel : public BaseUIPanel {
  public:
    void Init() override {}
};
