/*
 * Keeps content clear of the banner strip: Start moves the rectangle's lower left offset to zero
 * across and AdManager::BannerHeight up.
 */
#include "game/ads/BannerPadding.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/ads/AdManager.h"

TRAPWISE_REGISTER_COMPONENT(BannerPadding)

void BannerPadding::Start() {
    _rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!_rect) {
        engine::Log::Warning("BannerPadding on " + gameObject()->name() +
                             ": no RectTransform to pad");
        return;
    }
    _rect->SetOffsetMin({0, AdManager::BannerHeight});
}
