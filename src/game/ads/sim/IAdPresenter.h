#pragma once
#include <functional>
#include <string>

#include "game/ads/AdType.h"

// A full-screen ad as the player sees it: it counts down, then may be closed.
struct FullScreenAdView {
    AdType format = AdType::Interstitial;
    std::string unitId;
    double countdownSeconds = 5;
    std::function<void()> onCountdownEnd;  // main thread
    std::function<void()> onClose;         // main thread, the player closed it
};

// What the simulated network shows on screen. Called on the main thread.
class IAdPresenter {
  public:
    virtual ~IAdPresenter() = default;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void ShowFullScreen(FullScreenAdView view) = 0;
    // Takes the full-screen ad away without asking its onClose.
    virtual void HideFullScreen() = 0;
};
