/*
 * Tests the simulated ad network itself, without the adapter on top. The first tests cover the
 * thread its events come on, outcomes that repeat with the seed, and the silence of a destroyed
 * banner. The settings tests write a JSON file under a temporary resource root, load it, and check
 * both the values and the logged complaints. The last test races an old load's answer against a
 * new load on a single ad object.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/assets/Resources.h"
#include "game/ads/sim/SimAdObject.h"
#include "game/ads/sim/SimulatedAdNetwork.h"
#include "support/LogCapture.h"

namespace {

// Loads resolve at once, on the worker, as the settings say.
SimulatedAdSettings Instant(double failureProbability, uint64_t seed = 7) {
    SimulatedAdSettings s;
    s.seed = seed;
    s.initializeLatency = 0;
    // All three formats get the same profile, so a test may use whichever ad type it likes.
    for (auto* p : {&s.banner, &s.interstitial, &s.rewarded})
        *p = SimulatedLoadProfile{0, 0, failureProbability};
    return s;
}

TEST(SimulatedAdNetwork, RaisesEventsOnItsWorkerThread) {
    auto network = std::make_shared<SimulatedAdNetwork>(Instant(0));
    std::mutex m;
    std::vector<std::thread::id> threads;
    auto record = [&] {
        // The events run on the network's worker, so the shared list is guarded while it grows.
        std::lock_guard lock(m);
        threads.push_back(std::this_thread::get_id());
    };
    network->Initialize([&](const InitializationStatus&) { record(); });
    auto view = network->CreateBannerView("b", {}, AdScreenPosition::Bottom);
    BannerViewListener bannerEvents;
    bannerEvents.onLoaded = record;
    view->SetListener(bannerEvents);
    view->LoadAd({});
    auto ad = network->CreateRewardedAd("r");
    FullScreenAdListener adEvents;
    adEvents.onLoaded = adEvents.onOpening = record;
    ad->SetListener(adEvents);
    ad->LoadAd({});
    // The rewarded ad must have finished loading before Show, hence one Flush here and a second
    // one for the opening event.
    network->Flush();
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    network->Flush();
    // One entry each for initialization, the banner's load, the rewarded ad's load and its
    // opening.
    ASSERT_EQ(threads.size(), 4u);
    for (auto id : threads) {
        EXPECT_EQ(id, network->workerThreadId());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

// Which of 40 interstitial loads fail, with latency 0.
std::vector<bool> Outcomes(const SimulatedAdSettings& settings) {
    auto network = std::make_shared<SimulatedAdNetwork>(settings);
    std::vector<std::shared_ptr<IFullScreenAd>> ads;
    // -1 means not answered yet, 0 loaded and 1 failed, so a load that never answers is caught
    // below rather than counted as a success. The vector has its full size from the start because
    // the listeners write into it by index.
    std::vector<int> failed(40, -1);
    for (int i = 0; i < 40; ++i) {
        auto ad = network->CreateInterstitialAd("i");
        FullScreenAdListener events;
        events.onLoaded = [&failed, i] { failed[i] = 0; };
        events.onLoadFailed = [&failed, i](const AdError&) { failed[i] = 1; };
        ad->SetListener(events);
        ad->LoadAd({});
        // The local pointer ends with each pass, so this list keeps the ads alive until Flush has
        // delivered their answers.
        ads.push_back(ad);
    }
    network->Flush();
    std::vector<bool> out;
    for (int f : failed) {
        EXPECT_NE(f, -1);
        out.push_back(f == 1);
    }
    return out;
}

TEST(SimulatedAdNetwork, SeedRepeatsARunAndProbabilityTunesFailures) {
    auto run = Outcomes(Instant(0.5, 42));
    EXPECT_EQ(Outcomes(Instant(0.5, 42)), run);
    EXPECT_NE(Outcomes(Instant(0.5, 43)), run);
    // At probability 0.5 about 20 of the 40 loads should fail. The bounds are wide, and the fixed
    // seed gives the same count on every run. Probabilities 0 and 1 leave no room for chance, so
    // those are compared exactly.
    int failures = int(std::count(run.begin(), run.end(), true));
    EXPECT_GT(failures, 5);
    EXPECT_LT(failures, 35);
    EXPECT_EQ(Outcomes(Instant(0)), std::vector<bool>(40, false));
    EXPECT_EQ(Outcomes(Instant(1)), std::vector<bool>(40, true));
}

TEST(SimulatedAdNetwork, DestroyedBannerRaisesNothing) {
    // In scripted mode a load waits until the test completes it, which leaves time to destroy the
    // banner while its load is still open.
    auto network = SimulatedAdNetwork::Scripted();
    int loaded = 0;
    auto view = network->CreateBannerView("b", {}, AdScreenPosition::Bottom);
    BannerViewListener events;
    events.onLoaded = [&] { ++loaded; };
    view->SetListener(events);
    view->LoadAd({});
    view->Destroy();
    // False means that no load of this unit was waiting any more: Destroy has withdrawn it.
    EXPECT_FALSE(network->CompleteLoad("b", true));
    network->Flush();
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(network->PendingLoads().empty());
}

// A resource root of its own with one "Ads/network.json".
class NetworkSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The resource root is shared by the whole process, so it is remembered here and put back
        // in TearDown.
        savedRoot_ = engine::Resources::Root();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        root_ =
            std::filesystem::temp_directory_path() / ("trapwise-ads-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Ads");
        engine::Resources::SetRoot(root_.string());
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::SetRoot(savedRoot_);
        engine::Resources::ClearCache();
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(root_ / "Ads" / "network.json") << text;
        engine::Resources::ClearCache();
    }

    std::filesystem::path root_;
    std::string savedRoot_;
    LogCapture log;
};

TEST_F(NetworkSettingsTest, ReadsEveryValueWithPerFormatOverrides) {
    Write(R"({"seed": 99, "initializeLatency": 0.1, "latencyMin": 0.2, "latencyMax": 0.4,
              "failureProbability": 0.3, "rewarded": {"failureProbability": 0.9},
              "failShows": true, "countdownSeconds": 3, "rewardAfterClose": true,
              "scripted": true})");
    // Top-level values apply to every format, and a format's own object replaces just the keys it
    // names. Rewarded therefore takes its failure probability of 0.9 from its own object but keeps
    // the common latencyMin of 0.2, while interstitial keeps the common 0.3.
    auto s = SimulatedAdSettings::Load("Ads/network");
    EXPECT_EQ(s.seed, 99u);
    EXPECT_DOUBLE_EQ(s.initializeLatency, 0.1);
    EXPECT_DOUBLE_EQ(s.banner.latencyMax, 0.4);
    EXPECT_DOUBLE_EQ(s.interstitial.failureProbability, 0.3);
    EXPECT_DOUBLE_EQ(s.rewarded.latencyMin, 0.2);
    EXPECT_DOUBLE_EQ(s.rewarded.failureProbability, 0.9);
    EXPECT_TRUE(s.failShows);
    EXPECT_DOUBLE_EQ(s.countdownSeconds, 3);
    EXPECT_TRUE(s.rewardAfterClose);
    EXPECT_TRUE(s.scripted);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(NetworkSettingsTest, BadInputIsNamedAndFallsBack) {
    const SimulatedAdSettings defaults;
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* line;
    };
    const Case cases[] = {
        {"no file", nullptr, "Ads/network.json missing or unreadable"},
        {"broken JSON", "{\"seed\": ", "Ads/network.json missing or unreadable"},
        {"not an object", "[1, 2]", "Ads/network.json is not an object"},
        {"wrong type", R"({"countdownSeconds": "five"})",
         "\"countdownSeconds\" has the wrong type"},
        {"probability out of range", R"({"banner": {"failureProbability": 2}})",
         "\"banner.failureProbability\" must lie in [0, 1]"},
        {"latencies the wrong way round", R"({"latencyMin": 3, "latencyMax": 1})",
         "\"latencyMin/latencyMax\" must be 0 <= min <= max"},
        {"format not an object", R"({"rewarded": 5})", "\"rewarded\" is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous row's file, so that the row without text really has none.
        std::filesystem::remove(root_ / "Ads" / "network.json");
        if (c.text) Write(c.text);
        // Write clears the cache as well, but the row without a file skips Write and could
        // otherwise be served the previous row's text.
        engine::Resources::ClearCache();
        log.lines.clear();
        auto s = SimulatedAdSettings::Load("Ads/network");
        EXPECT_GE(log.Count(c.line), 1);
        // No row gives a usable countdown, so the default must come through in all of them. The
        // next two checks hold for every row but matter for the probability of 2 and the latencies
        // 3 and 1, which must not reach the result.
        EXPECT_DOUBLE_EQ(s.countdownSeconds, defaults.countdownSeconds);
        EXPECT_LE(s.banner.failureProbability, 1.0);
        EXPECT_LE(s.interstitial.latencyMin, s.interstitial.latencyMax);
        EXPECT_FALSE(s.scripted);
    }
}

TEST(NetworkSettings, ShippedFileReadsCleanly) {
    std::string saved = engine::Resources::Root();
    engine::Resources::SetRoot(TRAPWISE_ASSETS_DIR);
    engine::Resources::ClearCache();
    LogCapture log;
    auto s = SimulatedAdSettings::Load("Ads/network");
    // This test has no fixture to restore the root, so it does so itself before the checks.
    engine::Resources::SetRoot(saved);
    engine::Resources::ClearCache();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(s.scripted);
    EXPECT_GT(s.rewarded.latencyMax, 0);
}

// The worker answers an old load just as the main thread begins a new one:
// whichever comes first, the object must not look loaded, since the new load
// has not answered yet.
TEST(SimAdObject, AnAnswerToAnOvertakenLoadNeverLeavesTheNewLoadLookingLoaded) {
    struct Probe : SimAdObject {
        Probe() : SimAdObject(AdType::Interstitial, "i", {}) {}
        // Events go nowhere, as only the object's own loaded state is under test.
        void Deliver(SimAdEvent) override {}
    };
    Probe ad;
    // Which thread gets there first varies, so many rounds are needed to meet both orders. From
    // the second round on, the object starts out loaded.
    for (int round = 0; round < 500; ++round) {
        const uint64_t old = ad.BeginLoad();
        std::atomic<bool> go{false};
        std::thread worker([&] {
            // The worker spins until go is set, so that its answer falls close to the BeginLoad
            // below instead of depending on how long the thread takes to start.
            while (!go) {
            }
            ad.RaiseForLoad(old, SimAdEvent::Loaded);
        });
        go = true;
        const uint64_t fresh = ad.BeginLoad();
        worker.join();
        // If the old answer came first, the new BeginLoad must have cleared it; if it came second,
        // its outdated load number must have made it count for nothing.
        ASSERT_FALSE(ad.loaded()) << "round " << round;
        // The current load's answer must still count, so an object that simply never looks loaded
        // cannot pass.
        ad.RaiseForLoad(fresh, SimAdEvent::Loaded);
        ASSERT_TRUE(ad.loaded());
    }
}

}  // namespace
