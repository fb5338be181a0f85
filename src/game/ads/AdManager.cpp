/*
 * Decides whether banner, interstitial and rewarded ads may be shown and answers the game code
 * that asked for them. A full-screen request is stored in an optional, checked for readiness and
 * handed to the adapter, whose later reports (OnShow, OnRewarded, OnClosed, OnShowError) choose
 * which stored action runs. InitManager has to come first, because the adapter and the
 * configuration are created there; until then the readiness checks fail. Interstitials also wait
 * behind a timed pause, restarted when an interstitial closes or a reward is earned.
 */
#include "game/ads/AdManager.h"

#include <algorithm>

#include "BuildSettings.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/ads/SdkAdManagerImpl.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/core/LogUtils.h"
#include "game/core/StringExtension.h"
#include "game/core/TestManager.h"
#include "game/services/AdFailStatus.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/DayManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/ToastManager.h"

TRAPWISE_REGISTER_COMPONENT(AdManager)

namespace {

// False while no TestManager exists, so ads follow the normal rules then.
bool AdsBlockedForTesting() {
    TestManager* test = TestManager::Instance();
    return test != nullptr && test->blockAd;
}

void ShowAdNotReadyToast() {
    if (ToastManager* toast = ToastManager::Instance())
        toast->ShowToast(StringExtension::Translation("toast/ad_not_ready"));
}

// Calling an empty std::function throws, and callers may pass no action, so the check sits here
// once.
void Call(const std::function<void()>& fn) {
    if (fn) fn();
}

// "adPosition" then "day", the shape of every shown and completed event.
EventArgs PositionAndDay(const std::string& adPosition, const std::string& day) {
    return EventArgs{{"adPosition", adPosition}, {"day", day}};
}

}  // namespace

AdManager::~AdManager() = default;

// The adapter must exist before GetConfig, which goes on to try the banner at once. It is given
// this manager to report back to.
void AdManager::InitManager() {
    _adManager = std::make_unique<SdkAdManagerImpl>(*this, world(), AdsSdk::Current());
    GetConfig();
}

void AdManager::GetConfig() {
    const RemoteConfigManager& remote = RemoteConfigManager::Instance();
    // Only the interstitial switch and its pause come from the remote configuration. Banner and
    // rewarded ads are switched on here, and the empty list means that no version name is blocked.
    _adBean.emplace(true, remote.ShowInterstitialAd(), true, remote.InterstitialAdOffsetTime(),
                    std::vector<std::string>{});
    UpdateConfig();
}

// Applies _adBean: the version check comes first because the readiness tests used by ShowBanner
// and UpdateState read its result.
void AdManager::UpdateConfig() {
    if (!_adBean) return;
    const auto& blocked = _adBean->blockAdVersionName;
    _isVersionNameBlockAd =
        std::find(blocked.begin(), blocked.end(), build::kVersionName) != blocked.end();
    if (!_adBean->showBannerAd) {
        _isShowBanner = false;
        if (_adManager) _adManager->HideBanner();
    } else {
        ShowBanner();
    }
    UpdateState();
    // The handle stays set after the timer has fired, so applying a configuration again does not
    // restart the pause.
    if (!_interstitialTimer) DelayChangeShowInterstitial();
}

// Closes the interstitial gate and opens it again after the configured pause. The flag alone
// changes here; listeners hear of it at the next UpdateInterstitialState.
void AdManager::DelayChangeShowInterstitial() {
    _isShowInterstitial = false;
    // Dropping the earlier timer keeps it from ending the new pause too soon.
    if (_interstitialTimer) {
        _interstitialTimer->Dispose();
        _interstitialTimer.reset();
    }
    // The value is in milliseconds and is divided by 1000.0 below, so 1500 becomes 1.5 seconds; an
    // integer divisor would lose the half.
    int32_t ms = _adBean ? _adBean->interstitialAdOffsetTime
                         : RemoteConfigManager::Instance().InterstitialAdOffsetTime();
    if (ms < 0) {
        LogUtils::Log("AdManager interstitialAdOffsetTime " + std::to_string(ms) +
                      " is negative; interstitials get no pause");
        ms = 0;
    }
    // Unscaled: the pause is wall time, and dialogs stop the scaled clock.
    // A pause of 0 ends with the next frame's timers.
    _interstitialTimer = world().timers().After(
        ms / 1000.0,
        [this] {
            // The engine's timers fire on the main thread, so no hand-off is needed.
            if (_interstitialTimer) _interstitialTimer->Dispose();
            // The gate has to open before the refresh, since InterstitialReady reads this flag.
            _isShowInterstitial = true;
            UpdateInterstitialState();
        },
        engine::TimeKind::Unscaled, this);
}

// Asks for the banner or records why it was refused. _isShowBanner is not set here but in OnShow,
// once the adapter reports the banner as visible.
void AdManager::ShowBanner() {
    if (!BannerReady()) {
        BuriedPointHelper::Instance().Event("showBanner_fail",
                                            {{"fail_status", GetBannerNoAdDetail()}});
        return;
    }
    BuriedPointHelper::Instance().Event("showBanner_success");
    _adManager->ShowBanner();
}

// Whether or not an ad appears, onNext lets the caller carry on. Requests blocked for testing
// return before the counter and do not count.
void AdManager::ShowInterstitial(std::string adPositionType, std::string adPosition,
                                 std::function<void()> onNext) {
    if (AdsBlockedForTesting()) {
        Call(onNext);
        return;
    }
    // With n = 3 the first and second calls go straight to onNext, and the third goes on to the ad
    // and resets the counter to 0. With n of 0 or less the rule is off and each call goes on.
    ++_invokeShowInterstitialIndex;
    int32_t n = RemoteConfigManager::Instance().ShowInterstitialCountReallyShow();
    if (n >= 1 && _invokeShowInterstitialIndex % n != 0) {
        Call(onNext);
        return;
    }
    _invokeShowInterstitialIndex = 0;
    // The three outcomes differ only in their log line. Each lambda holds its own copy of onNext,
    // because the request outlives this call.
    InterstitialAdCallback callback(
        std::move(adPositionType), std::move(adPosition),
        [onNext] {
            LogUtils::Log("_ShowInterstitial onNext");
            Call(onNext);
        },
        [onNext] {
            LogUtils::Log("_ShowInterstitial onNoAd");
            Call(onNext);
        },
        [onNext] {
            LogUtils::Log("_ShowInterstitial onRepeat");
            Call(onNext);
        });
    _ShowInterstitial(std::move(callback));
}

void AdManager::_ShowInterstitial(InterstitialAdCallback callback) {
    if (_interstitialAdCallback) {
        // The pending caller goes on; the new request is dropped unanswered.
        auto onRepeat = std::move(_interstitialAdCallback->onRepeat);
        _interstitialAdCallback.reset();
        Call(onRepeat);
        return;
    }
    // The request is stored before the readiness check, because NoInterstitialAd finds the action
    // to run in this member.
    _interstitialAdCallback.emplace(std::move(callback));
    const std::string adPosition = _interstitialAdCallback->adPosition;
    if (!InterstitialReady()) {
        BuriedPointHelper::Instance().Event(
            "showInterstitial_fail",
            {{"adPosition", adPosition}, {"fail_status", GetInterstitialNoAdDetail()}});
        NoInterstitialAd();
        return;
    }
    const std::string day = DayManager::Instance().GetDateAndDayTag();
    // The events go out before the adapter is asked, so showad_complete does not wait for the
    // close. For rewarded ads that event is sent from OnClosed.
    auto& analytics = BuriedPointHelper::Instance();
    analytics.Event("showad_success", PositionAndDay(adPosition, day));
    analytics.Event("showad_complete", PositionAndDay(adPosition, day));
    analytics.Event("showInterstitial_success", PositionAndDay(adPosition, day));
    _adManager->ShowInterstitial();
}

// onNext receives true only for an earned reward; a cancel, a missing ad or a repeated request
// gives false. With ads blocked for testing it receives true at once, so reward flows can be run
// without an ad.
void AdManager::ShowRewarded(std::string adPositionType, std::string adPosition,
                             std::function<void(bool)> onNext) {
    if (AdsBlockedForTesting()) {
        if (onNext) onNext(true);
        return;
    }
    auto answer = [onNext](bool earned) {
        if (onNext) onNext(earned);
    };
    RewardedAdCallback callback(
        std::move(adPositionType), std::move(adPosition),
        [answer] {
            LogUtils::Log("_ShowRewarded onNext");
            answer(true);
        },
        [answer] {
            LogUtils::Log("_ShowRewarded onCancel");
            answer(false);
        },
        [answer] {
            LogUtils::Log("_ShowRewarded onNoAd");
            ShowAdNotReadyToast();
            answer(false);
        },
        [answer] {
            LogUtils::Log("_ShowRewarded onRepeat");
            answer(false);
        });
    _ShowRewarded(std::move(callback));
}

void AdManager::_ShowRewarded(RewardedAdCallback callback) {
    // As with interstitials, a second request ends the pending one, here with false, and is itself
    // dropped without an answer.
    if (_rewardedAdCallback) {
        auto onRepeat = std::move(_rewardedAdCallback->onRepeat);
        _rewardedAdCallback.reset();
        Call(onRepeat);
        return;
    }
    // Counts requests that pass the repeat check, whether or not an ad is ready.
    BuriedPointHelper::Instance().Event("showRewarded_all");
    _rewardedAdCallback.emplace(std::move(callback));
    const std::string adPosition = _rewardedAdCallback->adPosition;
    if (!RewardedReady()) {
        BuriedPointHelper::Instance().Event(
            "showRewarded_fail",
            {{"adPosition", adPosition}, {"fail_status", GetRewardedNoAdDetail()}});
        NoRewardedAd();
        return;
    }
    const std::string day = DayManager::Instance().GetDateAndDayTag();
    BuriedPointHelper::Instance().Event("showad_success", PositionAndDay(adPosition, day));
    BuriedPointHelper::Instance().Event("showRewarded_success", PositionAndDay(adPosition, day));
    _adManager->ShowRewarded();
}

// Refresh.

void AdManager::UpdateBannerState() {
    // Mirrors whether a banner has been reported as shown, unlike the other two flags, which tell
    // whether an ad could be shown.
    isBanner = _isShowBanner;
}

// The event is invoked on each refresh, even when the value is the same as before, so listeners
// must cope with repeats. The field is set first, so a listener that reads it sees the new value.
void AdManager::UpdateInterstitialState() {
    isInterstitial = InterstitialReady();
    onInterstitialReadyValueChanged.Invoke(isInterstitial);
}

void AdManager::UpdateRewardedState() {
    isRewarded = RewardedReady();
    onRewardedReadyValueChanged.Invoke(isRewarded);
}

void AdManager::UpdateState() {
    UpdateBannerState();
    UpdateInterstitialState();
    UpdateRewardedState();
}

// Readiness.

bool AdManager::BannerReady() {
    // The order matters: _adBean and _adManager are tested before they are dereferenced, and
    // ShowBanner relies on this check for its own use of _adManager.
    return _adBean && !_isVersionNameBlockAd && _adBean->showBannerAd && _adManager &&
           _adManager->isReadyBanner();
}

// Beyond the checks shared with the other formats, _isShowInterstitial must be true, so a loaded
// ad still counts as not ready during the pause.
bool AdManager::InterstitialReady() {
    return _adBean && !_isVersionNameBlockAd && _adBean->showInterstitialAd &&
           _isShowInterstitial && _adManager && _adManager->IsReadyInterstitial();
}

bool AdManager::RewardedReady() {
    return _adBean && !_isVersionNameBlockAd && _adBean->showRewardedAd && _adManager &&
           _adManager->IsReadyRewarded();
}

// Outcomes of a pending request. The request is cleared before its action
// runs, so an action that asks again starts afresh.

void AdManager::CloseInterstitialAd() {
    // A close without a pending request runs no action but still restarts the pause.
    if (_interstitialAdCallback) {
        auto action = std::move(_interstitialAdCallback->onNext);
        _interstitialAdCallback.reset();
        Call(action);
    }
    DelayChangeShowInterstitial();
}

// No ad was shown, so the pause is left as it is.
void AdManager::NoInterstitialAd() {
    if (_interstitialAdCallback) {
        auto action = std::move(_interstitialAdCallback->onNoAd);
        _interstitialAdCallback.reset();
        Call(action);
    }
}

void AdManager::RewardedSuccess() {
    if (_rewardedAdCallback) {
        auto action = std::move(_rewardedAdCallback->onNext);
        _rewardedAdCallback.reset();
        Call(action);
    }
    // An earned reward restarts the interstitial pause too, which keeps an interstitial from
    // following right after a rewarded ad.
    DelayChangeShowInterstitial();
}

// Answers the request without touching the interstitial pause, unlike RewardedSuccess.
void AdManager::RewardedCancel() {
    if (_rewardedAdCallback) {
        auto action = std::move(_rewardedAdCallback->onCancel);
        _rewardedAdCallback.reset();
        Call(action);
    }
}

void AdManager::NoRewardedAd() {
    if (_rewardedAdCallback) {
        auto action = std::move(_rewardedAdCallback->onNoAd);
        _rewardedAdCallback.reset();
        Call(action);
    }
}

// The adapter's reports.

void AdManager::OnLoadSucceeded(AdType type) {
    // The attempt made while the configuration is applied fails if no banner is ready yet; this
    // one follows when a banner has loaded and none is showing.
    if (type == AdType::Banner && !_isShowBanner) ShowBanner();
    UpdateState();
}

void AdManager::OnShow(AdType type) {
    // Clears the earned mark at the start of each rewarded ad, so a reward from an earlier one
    // cannot count for this one.
    if (type == AdType::Rewarded) _isRewardedState = false;
    if (type == AdType::Banner) _isShowBanner = true;
    UpdateState();
}

void AdManager::OnRewarded(AdType type) {
    // Only notes the reward; the caller is answered in OnClosed, when the ad has gone.
    if (type == AdType::Rewarded) _isRewardedState = true;
}

void AdManager::OnClosed(AdType type) {
    switch (type) {
        case AdType::Rewarded:
            // OnRewarded must come before this report for the reward to count; a close without it
            // is treated as a cancel.
            if (_isRewardedState) {
                _isRewardedState = false;
                // Without a pending request the position has no source; it is sent empty.
                const std::string adPosition =
                    _rewardedAdCallback ? _rewardedAdCallback->adPosition : std::string();
                const std::string day = DayManager::Instance().GetDateAndDayTag();
                BuriedPointHelper::Instance().Event("showad_complete",
                                                    PositionAndDay(adPosition, day));
                BuriedPointHelper::Instance().Event("showRewarded_complete",
                                                    PositionAndDay(adPosition, day));
                // Runs after the events, because it clears the request from which adPosition was
                // read.
                RewardedSuccess();
            } else {
                BuriedPointHelper::Instance().Event("showRewarded_fail",
                                                    {{"fail_status", AdFailStatus::Close}});
                RewardedCancel();
            }
            break;
        case AdType::Interstitial:
            CloseInterstitialAd();
            // A rewarded request still pending when an interstitial closes is answered as earned.
            if (_rewardedAdCallback) RewardedSuccess();
            break;
        case AdType::Banner:
            break;
    }
    // Refreshes after the outcome, so that listeners learn that interstitials are unavailable when
    // a new pause has just begun.
    UpdateState();
}

// A failed show ends the pending request through its onNoAd action; for rewarded ads that includes
// the toast. Banners have no pending request to answer.
void AdManager::OnShowError(AdType type) {
    if (type == AdType::Rewarded) NoRewardedAd();
    if (type == AdType::Interstitial) NoInterstitialAd();
}

// A skip leaves any pending request in place, to be answered by a later OnClosed or OnShowError.
void AdManager::OnSkip(AdType) {}

// Refusal details, first matching check wins.

std::string AdManager::GetBannerNoAdDetail() {
    if (!_adBean) return std::string(AdFailStatus::NoData);
    if (_isVersionNameBlockAd) return std::string(AdFailStatus::BlockAdVersion);
    if (!_adBean->showBannerAd) return std::string(AdFailStatus::CloseBannerAd);
    if (!_isShowBanner) return std::string(AdFailStatus::OffsetTimeFalse);
    if (!_adManager || !_adManager->isReadyBanner()) return std::string(AdFailStatus::NoAd);
    return std::string(AdFailStatus::Unknown);
}

// Goes through the conditions of InterstitialReady in the same order to name the one that failed.
// During the pause the answer is OffsetTimeFalse, even if no ad is loaded either.
std::string AdManager::GetInterstitialNoAdDetail() {
    if (!_adBean) return std::string(AdFailStatus::NoData);
    if (_isVersionNameBlockAd) return std::string(AdFailStatus::BlockAdVersion);
    if (!_adBean->showInterstitialAd) return std::string(AdFailStatus::CloseInterstitialAd);
    if (!_isShowInterstitial) return std::string(AdFailStatus::OffsetTimeFalse);
    if (!_adManager || !_adManager->IsReadyInterstitial()) return std::string(AdFailStatus::NoAd);
    return std::string(AdFailStatus::Unknown);
}

std::string AdManager::GetRewardedNoAdDetail() {
    if (!_adBean) return std::string(AdFailStatus::NoData);
    if (_isVersionNameBlockAd) return std::string(AdFailStatus::BlockAdVersion);
    if (!_adBean->showRewardedAd) return std::string(AdFailStatus::CloseRewardedAd);
    if (!_adManager || !_adManager->IsReadyRewarded()) return std::string(AdFailStatus::NoAd);
    // Reached only if each condition holds by now, for example when an ad became ready after the
    // caller's own check.
    return std::string(AdFailStatus::Unknown);
}
