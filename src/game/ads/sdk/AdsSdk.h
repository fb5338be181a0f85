#pragma once
#include <memory>

#include "game/ads/sdk/IAdsSdk.h"

// Where the game finds its ads SDK. Until something else is installed, the
// simulated ad network tuned by "Ads/network.json" answers.
class AdsSdk {
  public:
    static std::shared_ptr<IAdsSdk> Current();
    // Replaces the SDK (tests install a scripted network); null drops it.
    static void Install(std::shared_ptr<IAdsSdk> sdk);
    // Lets go of the SDK, so a simulated network joins its thread now rather
    // than at process exit. Adapters keep theirs until they go.
    static void Shutdown();
};
