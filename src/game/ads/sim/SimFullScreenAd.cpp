#include "game/ads/sim/SimFullScreenAd.h"

#include "game/ads/sim/SimulatedAdNetwork.h"

void SimFullScreenAd::SetListener(FullScreenAdListener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void SimFullScreenAd::LoadAd(const AdRequest&) {
    if (auto net = network()) net->RequestLoad(shared_from_this());
}

void SimFullScreenAd::Show() {
    if (auto net = network()) net->ShowFullScreen(shared_from_this());
}

void SimFullScreenAd::Deliver(SimAdEvent event) {
    FullScreenAdListener l;
    {
        std::lock_guard lock(mutex_);
        l = listener_;
    }
    switch (event) {
        case SimAdEvent::Loaded:
            if (l.onLoaded) l.onLoaded();
            break;
        case SimAdEvent::LoadFailed:
            if (l.onLoadFailed) l.onLoadFailed(AdError{3, "No fill."});
            break;
        case SimAdEvent::Opening:
            if (l.onOpening) l.onOpening();
            break;
        case SimAdEvent::ShowFailed:
            if (l.onShowFailed) l.onShowFailed(AdError{1, "The ad could not be shown."});
            break;
        case SimAdEvent::Closed:
            if (l.onClosed) l.onClosed();
            break;
        case SimAdEvent::Reward:
            if (format() == AdType::Rewarded && l.onUserEarnedReward)
                l.onUserEarnedReward(AdReward{"bulb", 1});
            break;
    }
}
