#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/time/MainThreadPort.h"
#include "engine/time/Timers.h"
#include "game/ads/AdManagerCallback.h"
#include "game/ads/IAdManager.h"
#include "game/ads/sdk/IAdsSdk.h"

namespace engine {
class World;
}

// The adapter over the mobile ads SDK: loads every unit once the SDK is
// ready, retries failed loads every 10 s, reloads closed ads, picks the unit
// to show and reports to the policy. SDK events may come on any thread; each
// handler only hands its work to the main thread.
class SdkAdManagerImpl : public IAdManager {
  public:
    // A rewarded close that comes before its reward waits this long for it:
    // some networks report the reward after the close.
    static constexpr double kLateRewardSeconds = 1.0;

    SdkAdManagerImpl(AdManagerCallback& callback, engine::World& world,
                     std::shared_ptr<IAdsSdk> sdk);
    ~SdkAdManagerImpl() override;

    void ShowInterstitial() override;
    void ShowRewarded() override;
    void ShowBanner() override;
    bool IsReadyInterstitial() override;
    bool IsReadyRewarded() override;
    bool isReadyBanner() override;
    void HideBanner() override;
    void Dispose() override;

    const std::vector<std::string> idRewardedList;
    const std::vector<std::string> idInterstitialList;
    const std::vector<std::string> idBannerList;

  private:
    using Handle = std::optional<engine::TimerHandle>;
    using AdRef = std::weak_ptr<IFullScreenAd>;

    void Init();
    void LoadBannerAd(const std::string& id);
    void DelayLoadBannerAd(const std::string& id);
    void LoadInterstitialAd(const std::string& id);
    void DelayLoadInterstitialAd(const std::string& id);
    void LoadRewardedAd(const std::string& id);
    void DelayLoadRewardedAd(const std::string& id);

    // The SDK-side handler: hands work to the main thread, where it runs only
    // while this adapter lives.
    std::function<void()> OnMain(std::function<void()> work);
    // Starts a main-thread retry of load after the failed-load delay.
    void DelayLoad(std::map<std::string, Handle>& handles, const std::string& id,
                   void (SdkAdManagerImpl::*load)(const std::string&));
    bool IsCurrentBanner(const std::string& id, const std::weak_ptr<IBannerView>& view) const;
    static bool IsCurrent(const std::map<std::string, std::shared_ptr<IFullScreenAd>>& ads,
                          const std::string& id, const AdRef& ad);
    static bool AnyLoaded(const std::vector<std::string>& ids,
                          const std::map<std::string, std::shared_ptr<IFullScreenAd>>& ads);
    static void ShowFirstLoaded(const std::vector<std::string>& ids,
                                const std::map<std::string, std::shared_ptr<IFullScreenAd>>& ads);
    void OnRewardedEarned(const std::string& id, const AdRef& ad);
    void OnRewardedClosed(const std::string& id, const AdRef& ad);
    void ReleaseHeldRewardedClose();

    AdManagerCallback* _callback;
    std::map<std::string, Handle> _bannerDelayLoadDisposableDict;
    std::map<std::string, Handle> _interstitialDelayLoadDisposableDict;
    std::map<std::string, Handle> _rewardedDelayLoadDisposableDict;
    std::map<std::string, std::shared_ptr<IBannerView>> _bannerViewDict;
    std::map<std::string, std::shared_ptr<IFullScreenAd>> _interstitialAdDict;
    std::map<std::string, std::shared_ptr<IFullScreenAd>> _rewardedAdDict;
    int32_t _failedDelayLoadSeconds = 10;
    std::map<std::string, bool> _bannerLoadStatusDict;
    std::optional<std::string> _curShowBannerViewId;

    // The rewarded object whose reward has been reported, and the one whose
    // close waits for a late reward (kept alive while it waits).
    AdRef rewardedEarned_;
    std::shared_ptr<IFullScreenAd> heldRewardedClose_;
    engine::TimerHandle heldRewardedTimer_;

    engine::World& world_;
    std::shared_ptr<IAdsSdk> sdk_;
    std::shared_ptr<engine::MainThreadPort> port_;
    engine::Object life_;  // expires with the adapter; guards posted work and timers
};
