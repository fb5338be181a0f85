#pragma once
#include "engine/scene/Component.h"

class AdOverlaySystem;

// Receives the presses that the ad overlays take; passes clicks to them.
class AdOverlayInput : public engine::Component {
  public:
    AdOverlaySystem* overlays = nullptr;

    bool WantsPointer() const override { return true; }
    void OnPointerClick(const engine::PointerEventData& data) override;
};
