/*
 * Turns press and release into events, and repeats a third one from FixedUpdate while the press
 * flag is set.
 */
#include "game/ui/OnPointerListener.h"

#include "engine/assets/ComponentRegistry.h"

TRAPWISE_REGISTER_COMPONENT(OnPointerListener)

void OnPointerListener::OnPointerDown(const engine::PointerEventData&) {
    // Set before the event, so listeners already see isDown() as true.
    _down = true;
    onPointerDown.Invoke();
}

void OnPointerListener::OnPointerUp(const engine::PointerEventData&) {
    _down = false;
    onPointerUp.Invoke();
}

void OnPointerListener::FixedUpdate() {
    if (_down) onPointerDownFixedUpdate.Invoke();
}
