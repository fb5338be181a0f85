#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/Timers.h"
#include "game/ads/AdBean.h"
#include "game/ads/AdManagerCallback.h"
#include "game/ads/AdReadyEvent.h"
#include "game/ads/IAdManager.h"
#include "game/ads/InterstitialAdCallback.h"
#include "game/ads/RewardedAdCallback.h"
#include "game/core/BaseManager.h"

// The ad policy: whether an advertisement may be shown, the interstitial
// pause and count rule, at most one pending request per full-screen format,
// readiness for screens and the analytics of every ad event. Drives the ads
// adapter and hears its reports on the main thread.
class AdManager : public BaseManager<AdManager>, public AdManagerCallback {
  public:
    // Height of the banner strip at the bottom of the screen, in canvas units.
    static constexpr float BannerHeight = 168;

    bool isBanner = false;
    bool isInterstitial = false;
    bool isRewarded = false;
    AdReadyEvent onInterstitialReadyValueChanged;
    AdReadyEvent onRewardedReadyValueChanged;

    ~AdManager() override;

    // Creates the adapter and applies the configuration; called once by the
    // start-up sequence.
    void InitManager() override;
    void ShowInterstitial(std::string adPositionType, std::string adPosition,
                          std::function<void()> onNext);
    // onNext(true): the reward is earned.
    void ShowRewarded(std::string adPositionType, std::string adPosition,
                      std::function<void(bool)> onNext);

    void OnLoadSucceeded(AdType type) override;
    void OnShow(AdType type) override;
    void OnClosed(AdType type) override;
    void OnRewarded(AdType type) override;
    void OnShowError(AdType type) override;
    void OnSkip(AdType type) override;


  private:
    void GetConfig();
    void UpdateConfig();
    void DelayChangeShowInterstitial();
    void ShowBanner();
    void _ShowInterstitial(InterstitialAdCallback callback);
    void _ShowRewarded(RewardedAdCallback callback);
    void UpdateBannerState();
    void UpdateInterstitialState();
    void UpdateRewardedState();
    void UpdateState();
    bool BannerReady();
    bool InterstitialReady();
    bool RewardedReady();
    void RewardedSuccess();
    void RewardedCancel();
    void NoRewardedAd();
    void NoInterstitialAd();
    void CloseInterstitialAd();
    std::string GetRewardedNoAdDetail();
    std::string GetInterstitialNoAdDetail();
    std::string GetBannerNoAdDetail();

    std::optional<AdBean> _adBean;
    bool _isVersionNameBlockAd = false;
    bool _isShowBanner = false;
    bool _isShowInterstitial = false;
    bool _isRewardedState = false;
    std::optional<InterstitialAdCallback> _interstitialAdCallback;
    std::optional<RewardedAdCallback> _rewardedAdCallback;
    std::optional<engine::TimerHandle> _interstitialTimer;
    std::unique_ptr<IAdManager> _adManager;
    int32_t _invokeShowInterstitialIndex = 0;
};
