#pragma once
#include "game/core/BaseComponent.h"

// The developers' way to the test panel: F9 on the level list, in a debug
// build only. Players never reach the panel: release builds ignore the key,
// and the level list's own test button stays hidden.
//
// Sits on the level list panel's root; acts only while that panel is on top.
class TestPanelKey : public BaseComponent {
  public:
    void Update() override;
};
