/*
 * Forwards loads and shows to the network and events to the listener; with the network gone, a
 * request does nothing and raises no event.
 */
#include "game/ads/sim/SimFullScreenAd.h"

#include "game/ads/sim/SimulatedAdNetwork.h"

void SimFullScreenAd::SetListener(FullScreenAdListener listener) {
    listener_.Set(std::move(listener));
}

void SimFullScreenAd::LoadAd(const AdRequest&) {
    if (auto net = network()) net->RequestLoad(shared_from_this());
}

void SimFullScreenAd::Show() {
    if (auto net = network()) net->ShowFullScreen(shared_from_this());
}

void SimFullScreenAd::Deliver(SimAdEvent event) {
    listener_.Deliver(event, format() == AdType::Rewarded);
}
