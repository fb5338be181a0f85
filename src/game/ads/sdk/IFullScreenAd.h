#pragma once
#include <functional>

#include "game/ads/sdk/AdsSdkTypes.h"

// The events of an interstitial or rewarded ad object. The SDK may raise them
// on any thread. Only rewarded objects raise onUserEarnedReward.
struct FullScreenAdListener {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void()> onOpening;
    std::function<void(const AdError&)> onShowFailed;
    std::function<void()> onClosed;
    std::function<void(const AdReward&)> onUserEarnedReward;
};

// An interstitial or rewarded ad object of one unit. Called on the main thread.
class IFullScreenAd {
  public:
    virtual ~IFullScreenAd() = default;
    // Set before the first load.
    virtual void SetListener(FullScreenAdListener listener) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    // True once the object has loaded and until it is shown.
    virtual bool IsLoaded() const = 0;
};
