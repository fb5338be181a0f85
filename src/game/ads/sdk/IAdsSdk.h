#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ads/sdk/AdsSdkTypes.h"
#include "game/ads/sdk/IBannerView.h"
#include "game/ads/sdk/IFullScreenAd.h"

// The mobile ads SDK as the game uses it. Called on the main thread; the SDK
// raises its events (the initialisation completion too) on threads of its own.
class IAdsSdk {
  public:
    virtual ~IAdsSdk() = default;
    // onComplete runs once, when the SDK is ready.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    // The adaptive anchored banner size for the current orientation.
    virtual AdSize CurrentOrientationAnchoredAdaptiveBannerSize(int width) = 0;
    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                          AdScreenPosition position) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& unitId) = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& unitId) = 0;
};
