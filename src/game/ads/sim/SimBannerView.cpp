#include "game/ads/sim/SimBannerView.h"

#include "game/ads/sim/SimulatedAdNetwork.h"

void SimBannerView::SetListener(BannerViewListener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void SimBannerView::LoadAd(const AdRequest&) {
    if (destroyed()) return;
    if (auto net = network()) net->RequestLoad(shared_from_this());
}

void SimBannerView::Show() {
    if (destroyed()) return;
    if (auto net = network()) net->ShowBannerView(shared_from_this());
}

void SimBannerView::Hide() {
    if (auto net = network()) net->HideBannerView(shared_from_this());
}

void SimBannerView::Destroy() {
    if (destroyed()) return;
    Hide();
    MarkDestroyed();
}

void SimBannerView::Deliver(SimAdEvent event) {
    BannerViewListener l;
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
        case SimAdEvent::Closed:
            if (l.onClosed) l.onClosed();
            break;
        case SimAdEvent::ShowFailed:
        case SimAdEvent::Reward:
            break;
    }
}
