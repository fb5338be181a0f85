/*
 * Forwards a click's position to the overlay system, if one is set.
 */
#include "game/ads/sim/AdOverlayInput.h"

#include "engine/scene/PointerEventData.h"
#include "game/ads/sim/AdOverlaySystem.h"

void AdOverlayInput::OnPointerClick(const engine::PointerEventData& data) {
    if (overlays) overlays->Click(data.position);
}
