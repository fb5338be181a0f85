/*
 * Holds the one SDK that the game shares, behind a mutex. Current builds the simulated network on
 * first use and gives it its presenter before anyone can get it; after Shutdown or a null Install,
 * the next Current builds another.
 */
#include "game/ads/sdk/AdsSdk.h"

#include <mutex>

#include "game/ads/sim/AdOverlaySystem.h"
#include "game/ads/sim/SimulatedAdNetwork.h"

namespace {

std::mutex gMutex;
std::shared_ptr<IAdsSdk> gSdk;

}  // namespace

std::shared_ptr<IAdsSdk> AdsSdk::Current() {
    std::lock_guard lock(gMutex);
    if (!gSdk) {
        auto network = SimulatedAdNetwork::FromSettings("Ads/network");
        network->SetPresenter(&AdOverlaySystem::ForCurrentWorld);
        gSdk = network;
    }
    return gSdk;
}

void AdsSdk::Install(std::shared_ptr<IAdsSdk> sdk) {
    std::lock_guard lock(gMutex);
    gSdk = std::move(sdk);
}

void AdsSdk::Shutdown() {
    std::shared_ptr<IAdsSdk> last;
    {
        std::lock_guard lock(gMutex);
        last.swap(gSdk);
    }
    // Dropped outside the lock: a network joins its worker here.
}
