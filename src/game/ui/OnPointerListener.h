#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

// Press and release on a UI element as callbacks, plus a callback on every
// physics step while the element is held (the game screen's move buttons).
class OnPointerListener : public engine::Component {
  public:
    engine::UiEvent<> onPointerDownFixedUpdate;
    engine::UiEvent<> onPointerDown;
    engine::UiEvent<> onPointerUp;

    bool isDown() const { return _down; }

    bool WantsPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void FixedUpdate() override;

  private:
    // Follows the last press or release; a release the element never hears
    // leaves it held.
    bool _down = false;
};
