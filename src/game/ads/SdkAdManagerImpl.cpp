/*
 * Keeps one current ad object per unit id in per-format maps and turns the SDK's events into
 * AdManagerCallback calls. Init starts the first loads; a failed load goes through DelayLoad and
 * back to the same Load method, and a close starts a fresh load before it is reported. Handlers
 * are wrapped by OnMain, so the maps and the callback are touched on the main thread, and they
 * check which object they belong to. Rewarded closes may wait in heldRewardedClose_, so that the
 * policy hears of a late reward before the close.
 */
#include "game/ads/SdkAdManagerImpl.h"

#include "BuildSettings.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"

namespace {

// Copies the three ids into strings and keeps their order, which is also the order of preference
// when a unit is picked to show.
std::vector<std::string> Units(const std::array<std::string_view, 3>& ids) {
    return {ids.begin(), ids.end()};
}

}  // namespace

SdkAdManagerImpl::SdkAdManagerImpl(AdManagerCallback& callback, engine::World& world,
                                   std::shared_ptr<IAdsSdk> sdk)
    : idRewardedList(Units(build::kRewardedUnits)),
      idInterstitialList(Units(build::kInterstitialUnits)),
      idBannerList(Units(build::kBannerUnits)),
      _callback(&callback),
      world_(world),
      sdk_(std::move(sdk)),
      port_(std::make_shared<engine::MainThreadPort>(world.mainThread())) {
    _failedDelayLoadSeconds = 10;
    // Called from the body because its handlers take port_ and a token of life_, and members are
    // all built by then.
    Init();
}

SdkAdManagerImpl::~SdkAdManagerImpl() {
    // Handlers the SDK still holds post into nothing from now on.
    port_->Close();
    // Dispose ends the load retries but not the wait of a held rewarded close, so that timer is
    // stopped separately. Banner views need an explicit Destroy, while full-screen ads are let go
    // with their maps.
    Dispose();
    heldRewardedTimer_.Dispose();
    for (auto& [id, view] : _bannerViewDict)
        if (view) view->Destroy();
}

std::function<void()> SdkAdManagerImpl::OnMain(std::function<void()> work) {
    // The token is taken now, when the handler is made, and checked later in the posted work.
    // Closing the port stops new posts; the token covers work that was already queued when the
    // adapter went away.
    return [port = port_, life = life_.LifeToken(), work = std::move(work)] {
        // On the SDK's thread: touch nothing, hand over.
        port->Post([life, work] {
            if (!life.expired()) work();
        });
    };
}

void SdkAdManagerImpl::Init() {
    // Without an SDK the maps stay empty, so the readiness checks give false and the Show calls do
    // nothing.
    if (!sdk_) {
        LogUtils::Log("SdkAdManagerImpl: no ads SDK; no advertisement will load");
        return;
    }
    // The SDK completes on a thread of its own, so the whole set-up of the maps is posted as one
    // piece of work.
    auto ready = OnMain([this] {
        for (const auto& id : idBannerList) {
            _bannerDelayLoadDisposableDict[id] = std::nullopt;
            _bannerViewDict[id] = nullptr;
            _bannerLoadStatusDict[id] = false;
            LoadBannerAd(id);
        }
        for (const auto& id : idInterstitialList) {
            _interstitialDelayLoadDisposableDict[id] = std::nullopt;
            _interstitialAdDict[id] = nullptr;
            LoadInterstitialAd(id);
        }
        for (const auto& id : idRewardedList) {
            _rewardedDelayLoadDisposableDict[id] = std::nullopt;
            _rewardedAdDict[id] = nullptr;
            LoadRewardedAd(id);
        }
    });
    sdk_->Initialize([ready](const InitializationStatus&) { ready(); });
}

// Loading.

void SdkAdManagerImpl::LoadBannerAd(const std::string& id) {
    auto& view = _bannerViewDict[id];
    // On a retry the failed view is still in the map and has to be destroyed before it is
    // replaced. The status drops to false so that isReadyBanner does not count the old view while
    // the new one loads.
    if (view) view->Destroy();
    _bannerLoadStatusDict[id] = false;
    AdSize size = sdk_->CurrentOrientationAnchoredAdaptiveBannerSize(AdSize::FullWidth);
    view = sdk_->CreateBannerView(id, size, AdScreenPosition::Bottom);
    if (!view) {
        DelayLoadBannerAd(id);
        return;
    }
    // The listener is handed to the view itself, so a strong reference in it could keep a replaced
    // view alive.
    std::weak_ptr<IBannerView> weak = view;
    // Events of a view that has since been replaced are stale and dropped.
    BannerViewListener listener;
    listener.onLoaded = OnMain([this, id, weak] {
        if (!IsCurrentBanner(id, weak)) return;
        _bannerLoadStatusDict[id] = true;
        _callback->OnLoadSucceeded(AdType::Banner);
    });
    auto failed = OnMain([this, id, weak] {
        if (IsCurrentBanner(id, weak)) DelayLoadBannerAd(id);
    });
    listener.onLoadFailed = [failed](const AdError&) { failed(); };
    listener.onOpening = OnMain([this, id, weak] {
        if (IsCurrentBanner(id, weak)) _callback->OnShow(AdType::Banner);
    });
    listener.onClosed = OnMain([this, id, weak] {
        if (!IsCurrentBanner(id, weak)) return;
        // Loading comes before the report, so a policy that reacts to OnClosed finds the closed
        // view already replaced.
        LoadBannerAd(id);
        _callback->OnClosed(AdType::Banner);
    });
    view->SetListener(std::move(listener));
    view->LoadAd(AdRequest{});
}

void SdkAdManagerImpl::LoadInterstitialAd(const std::string& id) {
    auto& ad = _interstitialAdDict[id];
    // The assignment drops the map's hold on the earlier object; from here on that object's
    // handlers fail their current() check.
    ad = sdk_->CreateInterstitialAd(id);
    if (!ad) {
        DelayLoadInterstitialAd(id);
        return;
    }
    AdRef weak = ad;
    auto current = [this, id, weak] { return IsCurrent(_interstitialAdDict, id, weak); };
    FullScreenAdListener listener;
    listener.onLoaded = OnMain([this, current] {
        if (current()) _callback->OnLoadSucceeded(AdType::Interstitial);
    });
    auto failed = OnMain([this, id, current] {
        if (current()) DelayLoadInterstitialAd(id);
    });
    // The error's details end here on the SDK's thread; only the fact that the load failed crosses
    // to the main thread.
    listener.onLoadFailed = [failed](const AdError&) { failed(); };
    listener.onOpening = OnMain([this, current] {
        if (current()) _callback->OnShow(AdType::Interstitial);
    });
    auto showFailed = OnMain([this, current] {
        if (current()) _callback->OnShowError(AdType::Interstitial);
    });
    listener.onShowFailed = [showFailed](const AdError&) { showFailed(); };
    listener.onClosed = OnMain([this, id, current] {
        if (!current()) return;
        LoadInterstitialAd(id);
        _callback->OnClosed(AdType::Interstitial);
    });
    ad->SetListener(std::move(listener));
    ad->LoadAd(AdRequest{});
}

void SdkAdManagerImpl::LoadRewardedAd(const std::string& id) {
    auto& ad = _rewardedAdDict[id];
    ad = sdk_->CreateRewardedAd(id);
    if (!ad) {
        DelayLoadRewardedAd(id);
        return;
    }
    AdRef weak = ad;
    auto current = [this, id, weak] { return IsCurrent(_rewardedAdDict, id, weak); };
    FullScreenAdListener listener;
    listener.onLoaded = OnMain([this, current] {
        if (current()) _callback->OnLoadSucceeded(AdType::Rewarded);
    });
    auto failed = OnMain([this, id, current] {
        if (current()) DelayLoadRewardedAd(id);
    });
    listener.onLoadFailed = [failed](const AdError&) { failed(); };
    listener.onOpening = OnMain([this, current] {
        if (current()) _callback->OnShow(AdType::Rewarded);
    });
    auto showFailed = OnMain([this, current] {
        if (current()) _callback->OnShowError(AdType::Rewarded);
    });
    listener.onShowFailed = [showFailed](const AdError&) { showFailed(); };
    // Close and reward have methods of their own because either may come first, and a plain
    // current() check would drop a reward that follows its close.
    listener.onClosed = OnMain([this, id, weak] { OnRewardedClosed(id, weak); });
    auto earned = OnMain([this, id, weak] { OnRewardedEarned(id, weak); });
    listener.onUserEarnedReward = [earned](const AdReward&) { earned(); };
    ad->SetListener(std::move(listener));
    ad->LoadAd(AdRequest{});
}

// A rewarded close is passed on at once when its reward has been reported;
// otherwise it waits up to kLateRewardSeconds, so that a reward reported
// after the close still reaches the policy first and the player keeps it.

void SdkAdManagerImpl::OnRewardedEarned(const std::string& id, const AdRef& ad) {
    // The held close is tested first, because its object has already been replaced in the map and
    // IsCurrent would refuse it. With a close at 0 s and a reward at 0.4 s, both reports go out at
    // 0.4 s, reward first. With the reward at 1.2 s, the close went out alone at 1.0 s and the
    // reward is only logged.
    auto earnedBy = ad.lock();
    if (earnedBy && earnedBy == heldRewardedClose_) {
        ReleaseHeldRewardedClose();
        _callback->OnRewarded(AdType::Rewarded);
        _callback->OnClosed(AdType::Rewarded);
        return;
    }
    if (!IsCurrent(_rewardedAdDict, id, ad)) {
        LogUtils::Log("SdkAdManagerImpl: reward of " + id + " came after its close was settled");
        return;
    }
    // Remembered so that the close of this same object can be reported without waiting.
    rewardedEarned_ = ad;
    _callback->OnRewarded(AdType::Rewarded);
}

void SdkAdManagerImpl::OnRewardedClosed(const std::string& id, const AdRef& ad) {
    // Locked before LoadRewardedAd, which drops the map's reference, so the object lives on and
    // can be held. Past the IsCurrent check it is not null, so an empty rewardedEarned_ cannot
    // pass for a match.
    std::shared_ptr<IFullScreenAd> closed = ad.lock();
    if (!IsCurrent(_rewardedAdDict, id, ad)) return;
    bool earned = rewardedEarned_.lock() == closed;
    rewardedEarned_.reset();
    LoadRewardedAd(id);
    if (earned) {
        _callback->OnClosed(AdType::Rewarded);
        return;
    }
    // A second close while one waits settles the first one now.
    if (heldRewardedClose_) {
        // Releasing also disposes the first close's timer, so that close is reported here and not
        // again when its second runs out.
        ReleaseHeldRewardedClose();
        _callback->OnClosed(AdType::Rewarded);
    }
    heldRewardedClose_ = std::move(closed);
    heldRewardedTimer_ = world_.timers().After(
        kLateRewardSeconds,
        [this] {
            ReleaseHeldRewardedClose();
            _callback->OnClosed(AdType::Rewarded);
        },
        engine::TimeKind::Unscaled, &life_);
}

void SdkAdManagerImpl::ReleaseHeldRewardedClose() {
    heldRewardedTimer_.Dispose();
    heldRewardedClose_.reset();
}

void SdkAdManagerImpl::DelayLoad(std::map<std::string, Handle>& handles, const std::string& id,
                                 void (SdkAdManagerImpl::*load)(const std::string&)) {
    auto& handle = handles[id];
    // One unit has at most one retry waiting. A failure during the wait starts it again: failures
    // at 0 s and 4 s give a single load, at 14 s.
    if (handle) handle->Dispose();
    // Unscaled: retries keep going while a dialog holds the game's clock at 0.
    handle = world_.timers().After(
        _failedDelayLoadSeconds, [this, id, load] { (this->*load)(id); },
        engine::TimeKind::Unscaled, &life_);
}

void SdkAdManagerImpl::DelayLoadBannerAd(const std::string& id) {
    DelayLoad(_bannerDelayLoadDisposableDict, id, &SdkAdManagerImpl::LoadBannerAd);
}

void SdkAdManagerImpl::DelayLoadInterstitialAd(const std::string& id) {
    DelayLoad(_interstitialDelayLoadDisposableDict, id, &SdkAdManagerImpl::LoadInterstitialAd);
}

void SdkAdManagerImpl::DelayLoadRewardedAd(const std::string& id) {
    DelayLoad(_rewardedDelayLoadDisposableDict, id, &SdkAdManagerImpl::LoadRewardedAd);
}

// Showing and readiness.

bool SdkAdManagerImpl::IsCurrentBanner(const std::string& id,
                                       const std::weak_ptr<IBannerView>& view) const {
    // Here and in IsCurrent the reference must be live as well as equal; otherwise an expired
    // reference would match a null map entry.
    auto it = _bannerViewDict.find(id);
    auto live = view.lock();
    return it != _bannerViewDict.end() && live && it->second == live;
}

bool SdkAdManagerImpl::IsCurrent(const std::map<std::string, std::shared_ptr<IFullScreenAd>>& ads,
                                 const std::string& id, const AdRef& ad) {
    auto it = ads.find(id);
    auto live = ad.lock();
    return it != ads.end() && live && it->second == live;
}

bool SdkAdManagerImpl::AnyLoaded(const std::vector<std::string>& ids,
                                 const std::map<std::string, std::shared_ptr<IFullScreenAd>>& ads) {
    for (const auto& id : ids) {
        // A unit has no entry until initialisation has completed, and a null one when its creation
        // failed; both count as not loaded.
        auto it = ads.find(id);
        if (it != ads.end() && it->second && it->second->IsLoaded()) return true;
    }
    return false;
}

void SdkAdManagerImpl::ShowFirstLoaded(
    const std::vector<std::string>& ids,
    const std::map<std::string, std::shared_ptr<IFullScreenAd>>& ads) {
    // The first loaded unit in list order is shown and the others are kept for later calls.
    for (const auto& id : ids) {
        auto it = ads.find(id);
        if (it != ads.end() && it->second && it->second->IsLoaded()) {
            it->second->Show();
            return;
        }
    }
}

void SdkAdManagerImpl::ShowInterstitial() {
    ShowFirstLoaded(idInterstitialList, _interstitialAdDict);
}

void SdkAdManagerImpl::ShowRewarded() {
    ShowFirstLoaded(idRewardedList, _rewardedAdDict);
}

bool SdkAdManagerImpl::IsReadyInterstitial() {
    return AnyLoaded(idInterstitialList, _interstitialAdDict);
}

bool SdkAdManagerImpl::IsReadyRewarded() {
    return AnyLoaded(idRewardedList, _rewardedAdDict);
}

bool SdkAdManagerImpl::isReadyBanner() {
    for (const auto& id : idBannerList) {
        auto it = _bannerLoadStatusDict.find(id);
        if (it != _bannerLoadStatusDict.end() && it->second) return true;
    }
    return false;
}

void SdkAdManagerImpl::ShowBanner() {
    if (!isReadyBanner()) return;
    for (const auto& id : idBannerList) {
        // Units are tried in list order. With B shown out of A, B, C, a loaded A replaces it; if A
        // is not loaded, the loop reaches B and leaves it up, so C is not considered.
        if (_curShowBannerViewId && *_curShowBannerViewId == id) return;  // the shown one stays
        if (!_bannerLoadStatusDict[id]) continue;
        if (_curShowBannerViewId) {
            // Copy first: loading the replaced unit must not read a cleared id.
            std::string replaced = *_curShowBannerViewId;
            // Loading destroys the replaced view and starts a fresh one for the same unit, ready
            // for a later call.
            LoadBannerAd(replaced);
            _curShowBannerViewId.reset();
        }
        if (auto& view = _bannerViewDict[id]) view->Show();
        _curShowBannerViewId = id;
        return;
    }
}

void SdkAdManagerImpl::HideBanner() {
    if (_curShowBannerViewId) {
        std::string id = *_curShowBannerViewId;
        if (auto& view = _bannerViewDict[id]) {
            view->Hide();
            view->Destroy();
            // Cleared so that LoadBannerAd does not destroy the same view a second time.
            view = nullptr;
        }
        LoadBannerAd(id);
    }
    _curShowBannerViewId.reset();
    // Reported even when no banner was up, so each call of HideBanner gives the policy one
    // OnClosed.
    _callback->OnClosed(AdType::Banner);
}

// Stops the retries that are waiting now. The disposed handles stay in the maps, and a load that
// fails later puts a new one in their place.
void SdkAdManagerImpl::Dispose() {
    for (auto* handles : {&_bannerDelayLoadDisposableDict, &_interstitialDelayLoadDisposableDict,
                          &_rewardedDelayLoadDisposableDict})
        for (auto& [id, handle] : *handles)
            if (handle) handle->Dispose();
}
