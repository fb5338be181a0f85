#pragma once
#include <cstdint>
#include <string_view>

#include "game/ads/AdType.h"

// How one format's loads behave: a latency drawn evenly from
// [latencyMin, latencyMax] seconds, and a failure with the given probability.
struct SimulatedLoadProfile {
    double latencyMin = 0.5;
    double latencyMax = 2.0;
    double failureProbability = 0.1;
};

// The simulated ad network's tuning, read from "Ads/network.json".
struct SimulatedAdSettings {
    uint64_t seed = 20240310;  // same seed, same run of outcomes
    double initializeLatency = 0.3;
    SimulatedLoadProfile banner;
    SimulatedLoadProfile interstitial;
    SimulatedLoadProfile rewarded;
    bool failShows = false;
    // Seconds before a full-screen ad may be closed; a rewarded one earns its
    // reward when they run out.
    double countdownSeconds = 5;
    // Report the reward after the close, as some real networks do.
    bool rewardAfterClose = false;
    // Tests decide when each load ends and when a shown ad rewards and closes.
    bool scripted = false;

    const SimulatedLoadProfile& Profile(AdType format) const;

    // Missing file or keys keep the defaults; garbled values are logged with
    // the file and key and keep theirs.
    static SimulatedAdSettings Load(std::string_view resourcePath);
    static SimulatedAdSettings Scripted();
};
