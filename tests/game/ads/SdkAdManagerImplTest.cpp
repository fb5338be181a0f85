/*
 * Drives SdkAdManagerImpl against a simulated ad network and checks which units it loads and shows
 * and what it reports through AdManagerCallback. A network event is raised on the network's own
 * thread, and the adapter acts on it only when a world frame runs the hand-over. Tests therefore
 * act on the network or the adapter, pump, and then compare the recorded reports and the network's
 * load counts. Table tests call Restart before each row so that no row sees the state of the one
 * before.
 */
#include <algorithm>
#include <functional>
#include <thread>

#include "AdsFixture.h"
#include "game/ads/AdManagerCallback.h"
#include "game/ads/SdkAdManagerImpl.h"

namespace {

const char* Name(AdType t) {
    switch (t) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Rewarded:
            break;
    }
    // Rewarded returns from here rather than inside the switch, so that the function returns a
    // value on every path.
    return "Rewarded";
}

// Writes down every report as "OnShow Banner", with the thread it came on.
class RecordingCallback : public AdManagerCallback {
  public:
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    std::function<void(const std::string&)> onCall;

    void OnLoadSucceeded(AdType t) override { Record("OnLoadSucceeded", t); }
    void OnShow(AdType t) override { Record("OnShow", t); }
    void OnClosed(AdType t) override { Record("OnClosed", t); }
    void OnRewarded(AdType t) override { Record("OnRewarded", t); }
    void OnShowError(AdType t) override { Record("OnShowError", t); }
    void OnSkip(AdType t) override { Record("OnSkip", t); }

    // Leaves calls empty, so the next Take returns only later reports. The threads list is not
    // cleared and keeps growing.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

  private:
    void Record(const char* what, AdType t) {
        std::string call = std::string(what) + " " + Name(t);
        calls.push_back(call);
        threads.push_back(std::this_thread::get_id());
        // The hook runs inside the report, after it is recorded, so a test can look at the
        // adapter's state at that very moment.
        if (onCall) onCall(call);
    }
};

class SdkAdManagerImplTest : public AdsFixture {
  protected:
    void TearDown() override {
        // The adapter was built on the fixture's world and network, so it goes before the base
        // class tears down.
        adapter.reset();
        AdsFixture::TearDown();
    }
    // The adapter with the SDK ready and every unit's first load waiting.
    void Create() {
        adapter = std::make_unique<SdkAdManagerImpl>(callback, *world, network);
        Pump();
    }
    void Restart() {
        TearDown();
        // TearDown has already dropped the adapter that was given this callback and the old world,
        // so both can be replaced. The fresh callback also drops onCall, whose lambda may refer to
        // locals of an earlier table row.
        callback = RecordingCallback{};
        world = std::make_unique<engine::World>();
        SetUp();
    }
    bool Waiting(const std::string& unit) const {
        // One list is held in p so that begin and end belong to the same container.
        auto p = network->PendingLoads();
        return std::find(p.begin(), p.end(), unit) != p.end();
    }

    RecordingCallback callback;
    std::unique_ptr<SdkAdManagerImpl> adapter;
};

TEST_F(SdkAdManagerImplTest, EveryEventIsHandedToTheMainThreadBeforeAnythingChanges) {
    adapter = std::make_unique<SdkAdManagerImpl>(callback, *world, network);
    network->Flush();  // the SDK is ready, on its own thread
    EXPECT_TRUE(network->PendingLoads().empty());
    world->Frame(0);
    EXPECT_EQ(network->PendingLoads().size(), 9u);

    ASSERT_TRUE(network->CompleteLoad(B1, true));
    // The network has now raised the load event, yet neither the reports nor isReadyBanner may
    // change until the next frame runs the hand-over.
    network->Flush();
    EXPECT_TRUE(callback.calls.empty());
    EXPECT_FALSE(adapter->isReadyBanner());
    world->Frame(0);
    EXPECT_EQ(callback.Take(), std::vector<std::string>{"OnLoadSucceeded Banner"});
    EXPECT_TRUE(adapter->isReadyBanner());
    ASSERT_EQ(callback.threads.size(), 1u);
    // The event began on the network's thread, but its report must come on the thread that runs
    // the frame.
    EXPECT_EQ(callback.threads[0], std::this_thread::get_id());
}

TEST_F(SdkAdManagerImplTest, ShownBannerIsTheLoadedUnitOfHighestPriority) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rounds;  // units loaded, then ShowBanner()
        std::string shown;
        std::vector<int> loadCounts;  // B1, B2, B3
    };
    const Case cases[] = {
        {"all three loaded, none shown", {{B1, B2, B3}}, B1, {1, 1, 1}},
        // The replaced banner is destroyed and starts loading again at once.
        {"second shown, then the first loads", {{B2}, {B1}}, B1, {1, 2, 1}},
        {"first shown, then the third loads", {{B1}, {B3}}, B1, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Create();
        // In the second row B2 is shown first, then B1 loads and takes its place, so B2 loads
        // twice and the others once. In the third row B1 outranks the newly loaded B3 and stays,
        // so no count rises.
        for (const auto& round : c.rounds) {
            for (const auto& unit : round) Load(unit);
            adapter->ShowBanner();
            Pump();
        }
        // The list must hold exactly one unit, so a replaced banner left on screen fails here too.
        EXPECT_EQ(network->VisibleBanners(), std::vector<std::string>{c.shown});
        EXPECT_EQ((std::vector<int>{network->LoadCount(B1), network->LoadCount(B2),
                                    network->LoadCount(B3)}),
                  c.loadCounts);
        EXPECT_TRUE(adapter->isReadyBanner());
    }
}

TEST_F(SdkAdManagerImplTest, HideBannerDestroysTheShownOneReloadsItAndReports) {
    Create();
    Load(B1);
    adapter->ShowBanner();
    Pump();
    // Drops the load and show reports, so that the next Take holds only what HideBanner causes.
    callback.Take();
    adapter->HideBanner();
    // No Pump comes in between: the close is reported during the HideBanner call itself.
    EXPECT_EQ(callback.Take(), std::vector<std::string>{"OnClosed Banner"});
    Pump();
    EXPECT_TRUE(network->VisibleBanners().empty());
    EXPECT_TRUE(Waiting(B1));
    EXPECT_FALSE(adapter->isReadyBanner());
}

TEST_F(SdkAdManagerImplTest, UnitFailingTwiceWithinTheDelayHasOneRetryFromTheSecondFailure) {
    Create();
    Load(B1);
    adapter->ShowBanner();
    Pump();
    ASSERT_TRUE(network->Close(B1));  // the banner's content closed: a fresh view loads
    Pump();
    Load(B1, false);  // first failure: retry due in 10 s
    Advance(4);
    adapter->HideBanner();  // loads the unit again
    Pump();
    Load(B1, false);  // second failure, 4 s later
    // Counting from the first failure, its retry would fall at 10 s, but the second failure at 4 s
    // moves it to 14 s. At 4 + 6.5 = 10.5 s there must be no new load, and at 10.5 + 3.5 = 14 s
    // exactly one.
    const int loads = network->LoadCount(B1);
    Advance(6.5);  // past the first retry's time
    EXPECT_EQ(network->LoadCount(B1), loads);
    Advance(3.5);
    EXPECT_EQ(network->LoadCount(B1), loads + 1);
    Advance(20);
    EXPECT_EQ(network->LoadCount(B1), loads + 1);  // that load is still waiting
}

TEST_F(SdkAdManagerImplTest, FailedLoadIsRetriedAfterTenSecondsEveryTime) {
    Create();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        Load(I2, false);
        // 9.9 s and then 0.1 s bracket the delay. In round 1 the count is still 1 at 9.9 s and
        // becomes 2 at 10 s; that second load is the one round 2 fails.
        Advance(9.9);
        EXPECT_EQ(network->LoadCount(I2), attempt);
        Advance(0.1);
        EXPECT_EQ(network->LoadCount(I2), attempt + 1);
    }
    EXPECT_TRUE(callback.calls.empty());  // failures are not reported
}

TEST_F(SdkAdManagerImplTest, DisposeCancelsPendingRetries) {
    Create();
    Load(I1, false);
    Load(R1, false);
    adapter->Dispose();
    // 11 s is past the ten-second delay, so counts still at 1 show that neither retry ran,
    // although the adapter itself is still alive.
    Advance(11);
    EXPECT_EQ(network->LoadCount(I1), 1);
    EXPECT_EQ(network->LoadCount(R1), 1);
}

TEST_F(SdkAdManagerImplTest, ClosedFullScreenUnitIsReplacedBeforeItsCloseIsReported) {
    struct Case {
        AdType format;
        std::vector<std::string> loaded;  // the first is shown
        // True when a second unit is loaded: after I1 closes, I3 can be shown next, while I1 alone
        // leaves nothing ready.
        bool readyAtClose;
    };
    const Case cases[] = {
        {AdType::Interstitial, {I1}, false},
        {AdType::Interstitial, {I1, I3}, true},
        {AdType::Rewarded, {R1}, false},
        {AdType::Rewarded, {R1, R2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.format)) + " with " + std::to_string(c.loaded.size()));
        Restart();
        Create();
        for (const auto& unit : c.loaded) Load(unit);
        const bool interstitial = c.format == AdType::Interstitial;
        // Stays empty if OnClosed never comes, and an empty optional equals neither true nor
        // false, so a missing report fails the comparison below.
        std::optional<bool> readyAtClose;
        bool reloadingAtClose = false;
        callback.onCall = [&](const std::string& call) {
            if (call != std::string("OnClosed ") + Name(c.format)) return;
            readyAtClose =
                interstitial ? adapter->IsReadyInterstitial() : adapter->IsReadyRewarded();
            // Asked during the report itself: the closed unit must already be loading again by
            // then, not merely after the Pump.
            reloadingAtClose = Waiting(c.loaded[0]);
        };
        interstitial ? adapter->ShowInterstitial() : adapter->ShowRewarded();
        Pump();
        EXPECT_EQ(network->ShownFullScreen(), c.loaded[0]);
        if (!interstitial) {
            ASSERT_TRUE(network->EarnReward(c.loaded[0]));
        }
        ASSERT_TRUE(network->Close(c.loaded[0]));
        Pump();
        EXPECT_EQ(readyAtClose, c.readyAtClose);
        EXPECT_TRUE(reloadingAtClose);
        // One first load and one reload after the close.
        EXPECT_EQ(network->LoadCount(c.loaded[0]), 2);
    }
}

TEST_F(SdkAdManagerImplTest, RewardReachesThePolicyBeforeTheCloseWhicheverComesFirst) {
    for (bool rewardFirst : {true, false}) {
        SCOPED_TRACE(rewardFirst ? "reward first" : "close first");
        Restart();
        Create();
        Load(R1);
        callback.Take();
        adapter->ShowRewarded();
        Pump();
        if (rewardFirst) {
            ASSERT_TRUE(network->EarnReward(R1));
        }
        ASSERT_TRUE(network->Close(R1));
        // Both events are raised before the single Pump, and both rounds expect the same list, so
        // a close that arrives first must not be reported ahead of its reward.
        if (!rewardFirst) {
            ASSERT_TRUE(network->EarnReward(R1));
        }
        Pump();
        EXPECT_EQ(callback.Take(),
                  (std::vector<std::string>{"OnShow Rewarded", "OnRewarded Rewarded",
                                            "OnClosed Rewarded"}));
    }
}

TEST_F(SdkAdManagerImplTest, FailedShowIsReportedAndTheUnitKeepsItsObject) {
    Create();
    Load(R1);
    Load(I1);
    // Set only after both loads have succeeded, so that it is the shows that fail.
    network->SetFailShows(true);
    callback.Take();
    adapter->ShowRewarded();
    adapter->ShowInterstitial();
    Pump();
    EXPECT_EQ(callback.Take(),
              (std::vector<std::string>{"OnShowError Rewarded", "OnShowError Interstitial"}));
    EXPECT_TRUE(adapter->IsReadyRewarded());
    EXPECT_TRUE(adapter->IsReadyInterstitial());
    // Still ready after one load: the failed show neither used up the loaded ad nor asked for a
    // new one.
    EXPECT_EQ(network->LoadCount(R1), 1);
    EXPECT_EQ(network->LoadCount(I1), 1);
}

TEST_F(SdkAdManagerImplTest, BeforeTheSdkIsReadyNothingIsLoadedOrShown) {
    // Nothing is flushed or pumped after this, so the adapter never learns that the SDK is ready.
    adapter = std::make_unique<SdkAdManagerImpl>(callback, *world, network);
    EXPECT_FALSE(adapter->isReadyBanner());
    EXPECT_FALSE(adapter->IsReadyInterstitial());
    EXPECT_FALSE(adapter->IsReadyRewarded());
    adapter->ShowBanner();
    adapter->ShowInterstitial();
    adapter->ShowRewarded();
    adapter->HideBanner();
    // HideBanner reports a close even when no banner was shown, while the three Show calls report
    // nothing, not even an error.
    EXPECT_EQ(callback.Take(), std::vector<std::string>{"OnClosed Banner"});
    EXPECT_FALSE(network->ShownFullScreen());
}

TEST_F(SdkAdManagerImplTest, EventsOfAGoneAdapterReachNobody) {
    Create();
    Load(R1);
    adapter->ShowRewarded();
    Pump();
    callback.Take();
    ASSERT_TRUE(network->EarnReward(R1));
    ASSERT_TRUE(network->Close(R1));
    network->Flush();
    adapter.reset();  // with the hand-overs still queued
    // Runs the queued hand-overs with the adapter gone; the 20 s that follow also outlast the
    // ten-second retry delay.
    Pump();
    Advance(20);
    EXPECT_TRUE(callback.calls.empty());
}

}  // namespace
