#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A clickable UI element. onClick fires on a release over the button that was
// pressed on it without dragging; onPress and onRelease follow the pointer.
// A button that is not interactable (itself or through a canvas group) still
// takes the pointer, so nothing behind it reacts, but fires nothing.
class Button : public Selectable {
  public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
