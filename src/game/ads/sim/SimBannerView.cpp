/*
 * Passes a banner's requests to the network, if that still exists, and its events to the listener.
 * Once destroyed, the banner ignores loads and shows.
 */
#include "game/ads/sim/SimBannerView.h"

#include "game/ads/sim/SimulatedAdNetwork.h"

void SimBannerView::SetListener(BannerViewListener listener) {
    listener_.Set(std::move(listener));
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
    // Frees the unit's place on screen, if this view holds it.
    Hide();
    MarkDestroyed();
}

void SimBannerView::Deliver(SimAdEvent event) {
    listener_.Deliver(event, false);
}
