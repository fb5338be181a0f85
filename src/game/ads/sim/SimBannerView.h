/*
 * Joins the SDK's banner interface to the network's ad object, whose load state and destroyed flag
 * it uses.
 */
#pragma once
#include "game/ads/sdk/IBannerView.h"
#include "game/ads/sim/SimAdObject.h"
#include "game/ads/sim/SimListener.h"

// A banner view of the simulated network.
class SimBannerView : public IBannerView, public SimAdObject {
  public:
    // Must be owned by a shared_ptr, since loading, showing and hiding call shared_from_this.
    SimBannerView(std::string unitId, std::weak_ptr<SimulatedAdNetwork> network)
        : SimAdObject(AdType::Banner, std::move(unitId), std::move(network)) {}

    void SetListener(BannerViewListener listener) override;
    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

  private:
    void Deliver(SimAdEvent event) override;

    SimListener<BannerViewListener> listener_;
};
