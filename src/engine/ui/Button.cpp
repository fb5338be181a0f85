/*
 * Lets Selectable handle each press and release before raising the button's own events.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    // Read before the base handler runs, since that may change the pressed state.
    bool wasPressed = isPressed();
    Selectable::OnPointerUp(e);
    if (wasPressed) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
