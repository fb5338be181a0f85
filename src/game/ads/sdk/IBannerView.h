#pragma once
#include <functional>

#include "game/ads/sdk/AdsSdkTypes.h"

// The events of a banner view. The SDK may raise them on any thread.
struct BannerViewListener {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
};

// One banner view of one ad unit. Called on the main thread. A destroyed view
// raises nothing more and is not used again.
class IBannerView {
  public:
    virtual ~IBannerView() = default;
    // Set before the first load.
    virtual void SetListener(BannerViewListener listener) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};
