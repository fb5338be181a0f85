/*
 * Answers load and show requests by posting events to the worker, which raises them on the ad
 * objects. Unscripted, a load's delay and outcome come from the seeded generator and shown ads go
 * to the presenter; scripted, loads wait for CompleteLoad and full-screen ads for Close and
 * EarnReward. Full-screen ads form a stack whose last entry is on screen. The maps and the stack
 * have no lock, so the calls that use them belong on the main thread; the event tasks touch only
 * the ad.
 */
#include "game/ads/sim/SimulatedAdNetwork.h"

#include <algorithm>
#include <chrono>

#include "engine/scene/World.h"
#include "game/ads/sim/SimBannerView.h"
#include "game/ads/sim/SimFullScreenAd.h"

namespace {

// The cast cuts off what is smaller than one clock tick.
AdWorker::Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<AdWorker::Clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings)
    : settings_(settings), rng_(settings.seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

std::shared_ptr<SimulatedAdNetwork> SimulatedAdNetwork::FromSettings(
    std::string_view resourcePath) {
    return std::make_shared<SimulatedAdNetwork>(SimulatedAdSettings::Load(resourcePath));
}

std::shared_ptr<SimulatedAdNetwork> SimulatedAdNetwork::Scripted() {
    return std::make_shared<SimulatedAdNetwork>(SimulatedAdSettings::Scripted());
}

// onComplete runs on the worker thread, even with no latency.
void SimulatedAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    double latency = settings_.scripted ? 0 : settings_.initializeLatency;
    Post(
        [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(InitializationStatus{});
        },
        latency);
}

AdSize SimulatedAdNetwork::CurrentOrientationAnchoredAdaptiveBannerSize(int width) {
    // The strip the overlay draws: full width, the height the layouts reserve.
    return AdSize{width, 168, true};
}

std::shared_ptr<IBannerView> SimulatedAdNetwork::CreateBannerView(const std::string& unitId, AdSize,
                                                                  AdScreenPosition) {
    // The view gets a weak pointer, so it does not keep the network alive. The network itself must
    // be owned by a shared_ptr, or that pointer is empty and the view's requests do nothing.
    return std::make_shared<SimBannerView>(unitId, weak_from_this());
}

std::shared_ptr<IFullScreenAd> SimulatedAdNetwork::CreateInterstitialAd(const std::string& unitId) {
    return std::make_shared<SimFullScreenAd>(AdType::Interstitial, unitId, weak_from_this());
}

std::shared_ptr<IFullScreenAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& unitId) {
    return std::make_shared<SimFullScreenAd>(AdType::Rewarded, unitId, weak_from_this());
}

// Loading.

double SimulatedAdNetwork::Uniform() {
    // 53 random bits; the same on every standard library, unlike the distributions.
    return static_cast<double>(rng_() >> 11) * 0x1.0p-53;
}

void SimulatedAdNetwork::RequestLoad(const std::shared_ptr<SimAdObject>& ad) {
    // Makes earlier loads of this ad stale, so an answer still on its way is dropped in
    // RaiseForLoad.
    uint64_t load = ad->BeginLoad();
    ++loadCounts_[ad->unitId()];
    if (settings_.scripted) {
        // One entry per unit: a newer request replaces the older, even when it comes from another
        // ad object.
        pendingLoads_[ad->unitId()] = PendingLoad{ad, load};
        return;
    }
    // Drawn here, on the main thread in request order, so a seed repeats a run.
    const SimulatedLoadProfile& p = settings_.Profile(ad->format());
    // With a range of 0.5 to 1.5 s, a draw of 0.25 gives 0.75 s. The latency is drawn before the
    // failure; swapping them would change what a seed replays.
    double latency = p.latencyMin + (p.latencyMax - p.latencyMin) * Uniform();
    // Draws lie in [0, 1), so a probability of 0 never fails and 1 always does.
    bool fails = Uniform() < p.failureProbability;
    Raise(ad, load, fails ? SimAdEvent::LoadFailed : SimAdEvent::Loaded, latency);
}

bool SimulatedAdNetwork::CompleteLoad(std::string_view unitId, bool success) {
    auto it = pendingLoads_.find(unitId);
    if (it == pendingLoads_.end()) return false;
    // Copied because the erase ends the entry. It goes even if the load proves stale, so each
    // request is answered at most once.
    PendingLoad pending = it->second;
    pendingLoads_.erase(it);
    auto ad = pending.ad.lock();
    if (!ad || ad->destroyed() || !ad->IsLoad(pending.load)) return false;
    Raise(ad, pending.load, success ? SimAdEvent::Loaded : SimAdEvent::LoadFailed, 0);
    return true;
}

std::vector<std::string> SimulatedAdNetwork::PendingLoads() const {
    std::vector<std::string> out;
    for (const auto& [unit, pending] : pendingLoads_) {
        auto ad = pending.ad.lock();
        // Lists just the loads that CompleteLoad would still accept.
        if (ad && !ad->destroyed() && ad->IsLoad(pending.load)) out.push_back(unit);
    }
    return out;
}

int SimulatedAdNetwork::LoadCount(std::string_view unitId) const {
    auto it = loadCounts_.find(unitId);
    return it == loadCounts_.end() ? 0 : it->second;
}

// Raising.

void SimulatedAdNetwork::Raise(const std::shared_ptr<SimAdObject>& ad, uint64_t load,
                               SimAdEvent event, double delaySeconds) {
    // The task holds the ad, so it lives until its event is raised; the load number is checked
    // again then.
    Post([ad, load, event] { ad->RaiseForLoad(load, event); }, delaySeconds);
}

void SimulatedAdNetwork::RaiseOnWorker(const std::shared_ptr<SimAdObject>& ad, SimAdEvent event,
                                       double delaySeconds) {
    Post([ad, event] { ad->Raise(event); }, delaySeconds);
}

// Without a world the worker keeps the delay itself. With one, a delayed task waits on a world
// timer and comes back here with delay 0, to be handed straight to the worker.
void SimulatedAdNetwork::Post(std::function<void()> task, double delaySeconds) {
    engine::World* world = engine::World::Current();
    if (!world) {
        worker_.Post(std::move(task), Seconds(delaySeconds));
        return;
    }
    if (delaySeconds > 0) {
        // Latencies run on the host's unscaled clock (virtual headless, real
        // in a window), so a headless run sees an ad load in its frames and a
        // pause does not hold the network up.
        std::weak_ptr<SimulatedAdNetwork> self = weak_from_this();
        world->timers().After(
            delaySeconds,
            [self, task = std::move(task)]() mutable {
                // A task whose network is gone by now is dropped.
                if (auto net = self.lock()) net->Post(std::move(task), 0);
            },
            engine::TimeKind::Unscaled);
        return;
    }
    // Held until the worker has raised the event, so a headless run takes in
    // its answer at the same frame however busy the machine is.
    auto busy = world->backgroundWork().Begin();
    worker_.Post([task = std::move(task), busy]() mutable {
        task();
        busy.reset();
    });
}

// Showing.

IAdPresenter* SimulatedAdNetwork::presenter() const {
    return findPresenter_ ? findPresenter_() : nullptr;
}

void SimulatedAdNetwork::ShowBannerView(const std::shared_ptr<SimAdObject>& view) {
    if (!view->loaded()) return;
    auto& visible = visibleBanners_[view->unitId()];
    // Showing the same view again raises no second Opening. Another view of the unit takes the
    // place over, and the old view's Hide then does nothing.
    if (visible.lock() == view) return;
    visible = view;
    if (IAdPresenter* p = presenter()) p->ShowBanner(view->unitId());
    // The simulated banner reports its impression as opening.
    RaiseOnWorker(view, SimAdEvent::Opening);
}

void SimulatedAdNetwork::HideBannerView(const std::shared_ptr<SimAdObject>& view) {
    auto it = visibleBanners_.find(view->unitId());
    if (it == visibleBanners_.end() || it->second.lock() != view) return;
    visibleBanners_.erase(it);
    if (IAdPresenter* p = presenter()) p->HideBanner(view->unitId());
}

std::vector<std::string> SimulatedAdNetwork::VisibleBanners() const {
    std::vector<std::string> out;
    for (const auto& [unit, view] : visibleBanners_)
        if (auto v = view.lock(); v && !v->destroyed()) out.push_back(unit);
    return out;
}

std::optional<std::string> SimulatedAdNetwork::ShownFullScreen() const {
    if (fullScreen_.empty()) return std::nullopt;
    return fullScreen_.back().ad->unitId();
}

// The pointer goes into the stack, so it holds only until an ad is pushed or erased.
SimulatedAdNetwork::Shown* SimulatedAdNetwork::FindShown(const std::shared_ptr<SimAdObject>& ad) {
    for (auto& shown : fullScreen_)
        if (shown.ad == ad) return &shown;
    return nullptr;
}

void SimulatedAdNetwork::ShowFullScreen(const std::shared_ptr<SimAdObject>& ad) {
    // An ad on screen may have been loaded again, so the loaded flag alone would let it be stacked
    // twice.
    if (!ad->loaded() || FindShown(ad) || settings_.failShows) {
        RaiseOnWorker(ad, SimAdEvent::ShowFailed);
        return;
    }
    // Clears only the flag: load 3, loaded, is 7 and becomes 6. The next show needs a new load,
    // which makes it 8.
    ad->MarkShown();
    fullScreen_.push_back(Shown{ad});
    // Lets EarnReward find the ad after it has closed, for as long as its owner keeps it.
    lastShown_[ad->unitId()] = ad;
    // Posted before the ad is presented, so Opening is queued ahead of its reward and closing.
    RaiseOnWorker(ad, SimAdEvent::Opening);
    Present(ad);
}

void SimulatedAdNetwork::Present(const std::shared_ptr<SimAdObject>& ad) {
    if (settings_.scripted) return;
    IAdPresenter* p = presenter();
    if (!p) return;
    // The presenter stores these callbacks, so they hold weak pointers and look the ad up when
    // they run; by then it may be closed.
    std::weak_ptr<SimulatedAdNetwork> self = weak_from_this();
    std::weak_ptr<SimAdObject> weakAd = ad;
    FullScreenAdView view;
    view.format = ad->format();
    view.unitId = ad->unitId();
    view.countdownSeconds = settings_.countdownSeconds;
    view.onCountdownEnd = [self, weakAd] {
        auto net = self.lock();
        auto shownAd = weakAd.lock();
        Shown* shown = net && shownAd ? net->FindShown(shownAd) : nullptr;
        // An ad uncovered by closing the one above is presented anew and counts down again; this
        // keeps it from earning a second reward.
        if (!shown || shown->countdownDone) return;
        shown->countdownDone = true;
        if (shownAd->format() == AdType::Rewarded && !net->settings_.rewardAfterClose)
            net->RaiseOnWorker(shownAd, SimAdEvent::Reward);
    };
    view.onClose = [self, weakAd] {
        auto net = self.lock();
        auto shownAd = weakAd.lock();
        if (net && shownAd) net->CloseFullScreen(shownAd, true);
    };
    p->ShowFullScreen(std::move(view));
}

void SimulatedAdNetwork::CloseFullScreen(const std::shared_ptr<SimAdObject>& ad, bool byPlayer) {
    auto it = std::find_if(fullScreen_.begin(), fullScreen_.end(),
                           [&](const Shown& s) { return s.ad == ad; });
    if (it == fullScreen_.end()) return;
    // Position and reward are read before the erase, which invalidates the iterator. Closing an ad
    // below the top leaves the screen as it is.
    bool wasTop = it + 1 == fullScreen_.end();
    bool lateReward = byPlayer && it->countdownDone && ad->format() == AdType::Rewarded &&
                      settings_.rewardAfterClose;
    fullScreen_.erase(it);
    if (wasTop && !settings_.scripted) {
        IAdPresenter* p = presenter();
        // After a player's close the overlay has already hidden itself. Otherwise it must be
        // hidden before the next Present, or the hide would remove the ad just brought back.
        if (p && !byPlayer) p->HideFullScreen();
        // The ad underneath comes back on screen.
        if (!fullScreen_.empty()) Present(fullScreen_.back().ad);
    }
    RaiseOnWorker(ad, SimAdEvent::Closed);
    // Follows Closed in the queue. A rewarded ad left with its countdown unfinished gets none.
    if (lateReward) RaiseOnWorker(ad, SimAdEvent::Reward);
}

// Scripted decisions about shown ads.

bool SimulatedAdNetwork::EarnReward(std::string_view unitId) {
    auto it = lastShown_.find(unitId);
    if (it == lastShown_.end()) return false;
    auto ad = it->second.lock();
    if (!ad || ad->format() != AdType::Rewarded) return false;
    RaiseOnWorker(ad, SimAdEvent::Reward);
    return true;
}

bool SimulatedAdNetwork::Close(std::string_view unitId) {
    // From the top down, so of two ads with one unit the upper closes first; banners are tried
    // only when no full-screen ad matches.
    for (auto it = fullScreen_.rbegin(); it != fullScreen_.rend(); ++it) {
        if (it->ad->unitId() == unitId) {
            // A copy, since the erase inside destroys the entry's own pointer while the ad is
            // still needed for its events.
            CloseFullScreen(std::shared_ptr<SimAdObject>(it->ad), false);
            return true;
        }
    }
    auto it = visibleBanners_.find(unitId);
    if (it == visibleBanners_.end()) return false;
    auto view = it->second.lock();
    if (!view || view->destroyed()) return false;
    // Only raises the event; the banner stays on screen and in the visible list.
    RaiseOnWorker(view, SimAdEvent::Closed);
    return true;
}
