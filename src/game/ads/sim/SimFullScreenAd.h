/*
 * One class serves both full-screen formats, with the format given at construction deciding
 * whether a reward reaches the listener.
 */
#pragma once
#include "game/ads/sdk/IFullScreenAd.h"
#include "game/ads/sim/SimAdObject.h"
#include "game/ads/sim/SimListener.h"

// An interstitial or rewarded ad of the simulated network.
class SimFullScreenAd : public IFullScreenAd, public SimAdObject {
  public:
    // Must be owned by a shared_ptr, as LoadAd and Show call shared_from_this.
    SimFullScreenAd(AdType format, std::string unitId, std::weak_ptr<SimulatedAdNetwork> network)
        : SimAdObject(format, std::move(unitId), std::move(network)) {}

    void SetListener(FullScreenAdListener listener) override;
    void LoadAd(const AdRequest& request) override;
    void Show() override;
    bool IsLoaded() const override { return loaded(); }

  private:
    void Deliver(SimAdEvent event) override;

    SimListener<FullScreenAdListener> listener_;
};
