#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/ads/sdk/IAdsSdk.h"
#include "game/ads/sim/AdWorker.h"
#include "game/ads/sim/IAdPresenter.h"
#include "game/ads/sim/SimAdObject.h"
#include "game/ads/sim/SimulatedAdSettings.h"

// Our stand-in for the mobile ads SDK. Loads take a seeded random latency,
// counted on the running world's unscaled clock (the wall clock without a
// world), and fail with a set probability; every event is raised on the
// network's own worker thread, as real SDKs do. Shown ads go to a presenter (the in-game
// overlays). In scripted mode a test decides instead when each load ends and
// when a shown ad rewards and closes, and calls Flush() to wait for the
// worker. Create with std::make_shared. Calls are made on the main thread.
class SimulatedAdNetwork : public IAdsSdk, public std::enable_shared_from_this<SimulatedAdNetwork> {
  public:
    explicit SimulatedAdNetwork(SimulatedAdSettings settings);
    ~SimulatedAdNetwork() override;

    static std::shared_ptr<SimulatedAdNetwork> FromSettings(std::string_view resourcePath);
    static std::shared_ptr<SimulatedAdNetwork> Scripted();

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    AdSize CurrentOrientationAnchoredAdaptiveBannerSize(int width) override;
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                  AdScreenPosition position) override;
    std::shared_ptr<IFullScreenAd> CreateInterstitialAd(const std::string& unitId) override;
    std::shared_ptr<IFullScreenAd> CreateRewardedAd(const std::string& unitId) override;

    const SimulatedAdSettings& settings() const { return settings_; }
    // While set, every show of an interstitial or rewarded ad fails.
    void SetFailShows(bool fail) { settings_.failShows = fail; }
    // Finds the presenter at show time; null (or none set) shows nothing.
    void SetPresenter(std::function<IAdPresenter*()> find) { findPresenter_ = std::move(find); }

    // Scripted mode. Each returns false when there was nothing to decide.
    // Ends the newest waiting load of the unit.
    bool CompleteLoad(std::string_view unitId, bool success);
    // The rewarded ad last shown for the unit earns its reward (also after its close).
    bool EarnReward(std::string_view unitId);
    // The unit's shown ad closes: a full-screen ad, or the banner's opened content.
    bool Close(std::string_view unitId);

    // Waits until the worker has raised every queued event.
    void Flush() { worker_.Flush(); }
    std::thread::id workerThreadId() const { return worker_.threadId(); }

    // What the network has seen, for tests and the overlays.
    std::vector<std::string> PendingLoads() const;  // units waiting for CompleteLoad
    int LoadCount(std::string_view unitId) const;   // LoadAd calls of the unit
    std::vector<std::string> VisibleBanners() const;
    std::optional<std::string> ShownFullScreen() const;  // the top one

    // From the ad objects.
    void RequestLoad(const std::shared_ptr<SimAdObject>& ad);
    void ShowBannerView(const std::shared_ptr<SimAdObject>& view);
    void HideBannerView(const std::shared_ptr<SimAdObject>& view);
    void ShowFullScreen(const std::shared_ptr<SimAdObject>& ad);

  private:
    struct PendingLoad {
        std::weak_ptr<SimAdObject> ad;
        uint64_t load;
    };

    void RaiseOnWorker(const std::shared_ptr<SimAdObject>& ad, SimAdEvent event,
                       double delaySeconds = 0);
    void Raise(const std::shared_ptr<SimAdObject>& ad, uint64_t load, SimAdEvent event,
               double delaySeconds);
    // Runs the task on the worker once the delay has passed.
    void Post(std::function<void()> task, double delaySeconds);
    double Uniform();
    IAdPresenter* presenter() const;
    // Full-screen ads stack; the top one is on screen.
    struct Shown {
        std::shared_ptr<SimAdObject> ad;
        bool countdownDone = false;
    };
    Shown* FindShown(const std::shared_ptr<SimAdObject>& ad);
    void Present(const std::shared_ptr<SimAdObject>& ad);
    void CloseFullScreen(const std::shared_ptr<SimAdObject>& ad, bool byPlayer);

    SimulatedAdSettings settings_;
    std::mt19937_64 rng_;
    std::function<IAdPresenter*()> findPresenter_;
    std::map<std::string, PendingLoad, std::less<>> pendingLoads_;
    std::map<std::string, int, std::less<>> loadCounts_;
    std::map<std::string, std::weak_ptr<SimAdObject>, std::less<>> visibleBanners_;
    std::map<std::string, std::weak_ptr<SimAdObject>, std::less<>> lastShown_;
    std::vector<Shown> fullScreen_;
    AdWorker worker_;  // last: joined first, while the rest still exists
};
