#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "RemoteConfigOverride.h"
#include "engine/scene/World.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sim/SimulatedAdNetwork.h"
#include "game/services/DayManager.h"
#include "support/LogCapture.h"
#include "support/ServicesSetup.h"

// The nine units, in priority order per format.
inline const std::string B1{build::kBannerUnits[0]}, B2{build::kBannerUnits[1]},
    B3{build::kBannerUnits[2]};
inline const std::string I1{build::kInterstitialUnits[0]}, I2{build::kInterstitialUnits[1]},
    I3{build::kInterstitialUnits[2]};
inline const std::string R1{build::kRewardedUnits[0]}, R2{build::kRewardedUnits[1]},
    R3{build::kRewardedUnits[2]};

using Params = std::vector<std::pair<std::string, std::string>>;

// One advertisement event as analytics service A received it.
struct SentEvent {
    std::string name;
    Params params;
    bool operator==(const SentEvent&) const = default;
};

inline void PrintTo(const SentEvent& e, std::ostream* os) {
    *os << e.name << " {";
    for (const auto& [k, v] : e.params) *os << k << "=" << v << " ";
    *os << "}";
}

// A world with a scripted ad network installed as the SDK, recording
// analytics, a store, a fixed day clock and the game log captured. Every
// network event is raised on the network's worker thread; Pump() waits for
// the worker and runs frames until the hand-overs have all been done.
class AdsFixture : public ::testing::Test, protected ServicesSetup {
  protected:
    void SetUp() override {
        SetUpServices();
        network = SimulatedAdNetwork::Scripted();
        AdsSdk::Install(network);
    }
    void TearDown() override {
        world.reset();
        AdsSdk::Shutdown();
        network.reset();
        TearDownServices();
    }

    // Until neither the worker nor the main-thread queue has anything left.
    void Pump() {
        for (int i = 0; i < 100; ++i) {
            network->Flush();
            if (world->mainThread().Pending() == 0) return;
            world->Frame(0);
        }
        FAIL() << "the network and the main thread keep handing work to each other";
    }
    // Runs frames of at most 0.1 s of unscaled time, pumping after each. Ends
    // a hair past the time, so a timer due exactly then has fired.
    void Advance(double seconds) {
        const double end = world->time().unscaledTime() + seconds + 1e-6;
        while (world->time().unscaledTime() < end) {
            world->Frame(std::min(0.1, end - world->time().unscaledTime()));
            Pump();
        }
    }
    void Load(const std::string& unit, bool success = true) {
        ASSERT_TRUE(network->CompleteLoad(unit, success)) << unit << " has no waiting load";
        Pump();
    }
    void LoadEvery(bool success = true) {
        for (const auto* units :
             {&build::kBannerUnits, &build::kInterstitialUnits, &build::kRewardedUnits})
            for (auto unit : *units) Load(std::string(unit), success);
    }

    // The events service A has heard since the last call.
    std::vector<SentEvent> TakeEvents() {
        std::vector<SentEvent> out;
        for (const auto& c : recorder->Of('A')) out.push_back({c.name, c.args});
        recorder->Clear();
        return out;
    }
    static std::string Day() { return DayManager::Instance().GetDateAndDayTag(); }

    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::shared_ptr<SimulatedAdNetwork> network;
    RemoteConfigOverride remote;
    LogCapture log;
};
