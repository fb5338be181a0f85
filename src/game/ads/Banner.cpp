/*
 * Gives a layout placeholder the banner strip's height: Start finds the RectTransform, keeps its
 * width and sets its height to AdManager::BannerHeight.
 */
#include "game/ads/Banner.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/ads/AdManager.h"

TRAPWISE_REGISTER_COMPONENT(Banner)

void Banner::Start() {
    _rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!_rect) {
        engine::Log::Warning("Banner on " + gameObject()->name() + ": no RectTransform to size");
        return;
    }
    _rect->SetSizeDelta({_rect->sizeDelta().x, AdManager::BannerHeight});
}
