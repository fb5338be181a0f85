#pragma once
#include <optional>
#include <string>

#include "game/ads/AdType.h"

// What the ad overlays show at one moment.
struct AdOverlayState {
    std::optional<std::string> bannerUnit;  // the banner on screen
    bool fullScreenUp = false;
    AdType format = AdType::Interstitial;
    std::string unitId;
    double countdownSeconds = 0;  // in all
    double remainingSeconds = 0;
    bool countdownEnded = false;  // the close button is there
};
