/*
 * Drives an AdManager on a boot object against the scripted network and checks the answers callers
 * get, the analytics events sent and the unit on screen. A typical case calls Init, completes
 * loads by hand, drops the events so far with TakeEvents, asks for an ad, then raises its reward
 * or close on the network and pumps. Answers gather in rewarded and interstitialNext, which a
 * table case clears through Restart before it sets remote values and calls Init. Nothing loads by
 * itself, so a case decides which refusal or show a request meets.
 */
#include <functional>

#include "AdsFixture.h"
#include "game/ads/AdManager.h"
#include "game/ads/SdkAdManagerImpl.h"
#include "game/core/TestManager.h"

namespace {

// The position is what comes back as adPosition in the expected events. The type goes into every
// request but appears in none of the expected parameters.
const std::string kType = "灯泡";
const std::string kTip = "游戏页面提示";
const std::string kStore = "商店获得灯泡";

// The boot object's managers, the answers callers got and helpers to get a
// format ready.
class AdManagerTest : public AdsFixture {
  protected:
    // The base step installs the scripted network as the SDK before the manager exists.
    // InitManager is left to the case, so that it can set remote values first or ask before
    // configuration.
    void SetUp() override {
        AdsFixture::SetUp();
        engine::GameObject* boot = world->CreateObject("Main");
        test = boot->AddComponent<TestManager>();
        ads = boot->AddComponent<AdManager>();
    }
    // A fresh boot for the next case of a table.
    void Restart() {
        // TearDown destroys the world and SetUp does not make one, so a new world must stand
        // before SetUp creates the boot object. The remote values, log lines and answers belong to
        // the fixture and outlive the world, so they are cleared by hand.
        TearDown();
        remote.Reset();
        log.lines.clear();
        rewarded.clear();
        interstitialNext = 0;
        world = std::make_unique<engine::World>();
        SetUp();
    }
    void Init() {
        ads->InitManager();
        Pump();  // the SDK is ready; every unit waits for its load
    }
    // A loaded interstitial unit and the first pause over.
    void InterstitialReady(const std::string& unit = I1) {
        // Load pumps with frames of zero length, so the pause is still running after it; the 0.1 s
        // step is what ends it.
        Load(unit);
        Advance(0.1);
    }
    void AskRewarded(const std::string& position = kTip) {
        // Each answer is appended, so comparing with a one-element vector checks the value and
        // also that the caller was answered exactly once.
        ads->ShowRewarded(kType, position, [this](bool earned) { rewarded.push_back(earned); });
        Pump();
    }
    void AskInterstitial(const std::string& position = kTip) {
        // The callback has no argument: a shown ad and a refused one both just raise the counter.
        // Cases tell them apart by the events or the unit on screen.
        ads->ShowInterstitial(kType, position, [this] { ++interstitialNext; });
        Pump();
    }
    // Parameters are compared as a vector, so their order counts: adPosition comes before day.
    Params PositionAndDay(const std::string& position = kTip) {
        return {{"adPosition", position}, {"day", Day()}};
    }

    // Both components belong to the world's boot object. SetUp points these at the new ones after
    // a Restart, and they dangle once the world is reset.
    TestManager* test = nullptr;
    AdManager* ads = nullptr;
    std::vector<bool> rewarded;
    int interstitialNext = 0;
};

// With n = 3, requests 3 and 6 reach the path and request 7 starts a new group. With 0, 1 or a
// negative n, every request does. The count moves on even though the request that gets through is
// refused.
TEST_F(AdManagerTest, OnlyEveryNthInterstitialRequestReachesTheAdvertisementPath) {
    struct Case {
        int n;
        std::vector<bool> reaches;  // per request, in order
    };
    const Case cases[] = {
        {3, {false, false, true, false, false, true, false}},
        {0, {true, true, true, true}},
        {1, {true, true, true}},
        {-2, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        Restart();
        remote.ShowInterstitialCountReallyShow(c.n);
        Init();
        // Init itself sends a banner refusal, which would otherwise be counted with the first
        // request's events.
        TakeEvents();
        for (size_t i = 0; i < c.reaches.size(); ++i) {
            SCOPED_TRACE("request " + std::to_string(i + 1));
            int before = interstitialNext;
            AskInterstitial();
            // Nothing is loaded: a request on the path is refused, and every
            // request goes on at once either way.
            EXPECT_EQ(interstitialNext, before + 1);
            auto events = TakeEvents();
            if (c.reaches[i]) {
                ASSERT_EQ(events.size(), 1u);
                EXPECT_EQ(events[0].name, "showInterstitial_fail");
            } else {
                EXPECT_TRUE(events.empty());
            }
        }
    }
}

// Both formats have a loaded unit and the pause is over, so blockAd alone keeps the ads from
// showing. A blocked rewarded request is answered true, as if the reward had been earned.
TEST_F(AdManagerTest, BlockedAdsAnswerAtOnceWithoutEventsOrCounting) {
    remote.ShowInterstitialCountReallyShow(3);
    Init();
    Load(R1);
    InterstitialReady();
    TakeEvents();
    test->blockAd = true;
    AskRewarded();
    AskInterstitial();
    AskInterstitial();
    EXPECT_EQ(rewarded, std::vector<bool>{true});
    EXPECT_EQ(interstitialNext, 2);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(network->ShownFullScreen());

    // The blocked requests were not counted: the third real one is shown.
    test->blockAd = false;
    // Had the two blocked requests counted, this one would have been the third and would have
    // shown an ad.
    AskInterstitial();
    AskInterstitial();
    EXPECT_TRUE(TakeEvents().empty());
    AskInterstitial();
    EXPECT_EQ(network->ShownFullScreen(), I1);
}

// All three events go out when the ad is shown, none at its close. The caller is held until the
// close: interstitialNext stays 0 while I1 is on screen and becomes 1 after it.
TEST_F(AdManagerTest, InterstitialIsShownThenPausesTheNextRequest) {
    Init();
    InterstitialReady();
    TakeEvents();
    AskInterstitial(kStore);
    EXPECT_EQ(network->ShownFullScreen(), I1);
    EXPECT_EQ(TakeEvents(), (std::vector<SentEvent>{
                                {"showad_success", PositionAndDay(kStore)},
                                {"showad_complete", PositionAndDay(kStore)},
                                {"showInterstitial_success", PositionAndDay(kStore)},
                            }));
    EXPECT_EQ(interstitialNext, 0);

    ASSERT_TRUE(network->Close(I1));
    Pump();
    EXPECT_EQ(interstitialNext, 1);
    EXPECT_EQ(log.Count("_ShowInterstitial onNext"), 1);

    // Another unit is loaded, but the pause has begun again.
    Load(I2);
    // With I2 loaded the refusal cannot be no_ad, so the running pause is the reason reported. The
    // caller still goes on at once.
    AskInterstitial();
    EXPECT_EQ(interstitialNext, 2);
    EXPECT_EQ(
        TakeEvents(),
        (std::vector<SentEvent>{
            {"showInterstitial_fail", {{"adPosition", kTip}, {"fail_status", "offset_time_false"}}},
        }));
    Advance(0.1);
    EXPECT_TRUE(ads->isInterstitial);
}

TEST_F(AdManagerTest, RewardedOutcomeFollowsWhatTheAdReports) {
    enum Step { Reward, Close };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool earned;
    };
    const Case cases[] = {
        {"reward then close", {Reward, Close}, true},
        // Some networks report the reward after the close; the player keeps it.
        {"reward after the close", {Close, Reward}, true},
        {"closed before the reward", {Close}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Init();
        Load(R1);
        // The interstitial is made ready although a rewarded ad is shown: isInterstitial has to be
        // true beforehand for the check below to see a new pause turn it off.
        InterstitialReady();
        TakeEvents();

        AskRewarded();
        EXPECT_EQ(network->ShownFullScreen(), R1);
        EXPECT_EQ(TakeEvents(), (std::vector<SentEvent>{
                                    {"showRewarded_all", {}},
                                    {"showad_success", PositionAndDay()},
                                    {"showRewarded_success", PositionAndDay()},
                                }));
        // The steps are raised back to back with no frame between them, so for a close followed by
        // a reward the manager gets both within the wait for a late reward.
        for (Step s : c.steps)
            ASSERT_TRUE(s == Reward ? network->EarnReward(R1) : network->Close(R1));
        Pump();
        if (!c.earned) {
            EXPECT_TRUE(rewarded.empty());  // a late reward may still come
            Advance(SdkAdManagerImpl::kLateRewardSeconds);
        }
        ASSERT_EQ(rewarded, std::vector<bool>{c.earned});
        // A completed reward starts a new interstitial pause; a cancel does not.
        EXPECT_EQ(ads->isInterstitial, !c.earned);
        if (c.earned) {
            EXPECT_EQ(TakeEvents(), (std::vector<SentEvent>{
                                        {"showad_complete", PositionAndDay()},
                                        {"showRewarded_complete", PositionAndDay()},
                                    }));
        } else {
            // A cancel after a show carries fail_status alone, while a refused request also
            // carries adPosition.
            EXPECT_EQ(TakeEvents(), (std::vector<SentEvent>{
                                        {"showRewarded_fail", {{"fail_status", "close"}}},
                                    }));
        }
    }
}

TEST_F(AdManagerTest, RewardedCloseWithoutRewardWaitsForALateOneBeforeCancelling) {
    Init();
    Load(R1);
    AskRewarded();
    ASSERT_TRUE(network->Close(R1));
    Pump();
    EXPECT_TRUE(rewarded.empty());
    // Stops 0.2 s short of the limit, so the checks fall on both sides of it: no answer yet here,
    // then false once the remaining 0.2 s have run.
    Advance(SdkAdManagerImpl::kLateRewardSeconds - 0.2);
    EXPECT_TRUE(rewarded.empty());
    Advance(0.2);
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_EQ(log.Count("_ShowRewarded onCancel"), 1);
}

TEST_F(AdManagerTest, InterstitialClosingWhileRewardedIsPendingLetsBothCallersGoOn) {
    Init();
    Load(R1);
    InterstitialReady();
    AskRewarded();
    AskInterstitial();
    ASSERT_TRUE(rewarded.empty());
    ASSERT_EQ(interstitialNext, 0);

    // Closing I1 answers both callers. The rewarded one gets true although R1 has reported neither
    // a reward nor a close.
    ASSERT_TRUE(network->Close(I1));
    Pump();
    EXPECT_EQ(interstitialNext, 1);
    EXPECT_EQ(rewarded, std::vector<bool>{true});
}

TEST_F(AdManagerTest, SecondRequestWhileOneIsPendingAnswersTheFirstAndDropsItself) {
    Init();
    Load(R1);
    Load(R2);
    InterstitialReady();
    TakeEvents();

    std::vector<bool> second;
    AskRewarded();
    // The second request has its own callback, so it shows who is answered: the first caller gets
    // false at once and this one never hears anything. It is dropped before showRewarded_all is
    // sent, hence the single such event.
    ads->ShowRewarded(kType, kStore, [&](bool earned) { second.push_back(earned); });
    Pump();
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_EQ(log.Count("_ShowRewarded onRepeat"), 1);
    auto events = TakeEvents();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const SentEvent& e) { return e.name == "showRewarded_all"; }),
              1);
    // The shown ad's outcome reaches nobody; the next request starts afresh.
    ASSERT_TRUE(network->EarnReward(R1));
    ASSERT_TRUE(network->Close(R1));
    Pump();
    EXPECT_TRUE(second.empty());
    // R1 has been used and no new load of it has completed, so the next unit in priority order is
    // shown.
    AskRewarded();
    EXPECT_EQ(network->ShownFullScreen(), R2);

    Advance(0.1);  // the completed reward began a pause
    int second_interstitial = 0;
    AskInterstitial();
    ads->ShowInterstitial(kType, kTip, [&] { ++second_interstitial; });
    Pump();
    EXPECT_EQ(interstitialNext, 1);
    EXPECT_EQ(log.Count("_ShowInterstitial onRepeat"), 1);
    // The first caller already went on when the second request came in, so this close must not
    // answer it again: the counter stays at 1.
    ASSERT_TRUE(network->Close(I1));
    Pump();
    EXPECT_EQ(second_interstitial, 0);
    EXPECT_EQ(interstitialNext, 1);
}

// The switched-off row has three reasons at once, the switch, the pause and no loaded unit, and
// the switch is the one reported. Before configuration no_data is the answer for both formats.
TEST_F(AdManagerTest, RefusalDetailIsTheFirstCheckThatApplies) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        AdType format;
        std::string detail;
    };
    const Case cases[] = {
        {"rewarded before configuration", [] {}, AdType::Rewarded, "no_data"},
        {"interstitial before configuration", [] {}, AdType::Interstitial, "no_data"},
        {"interstitials switched off, pause running, nothing loaded",
         [this] {
             remote.ShowInterstitialAd(false);
             Init();
         },
         AdType::Interstitial, "close_interstitial_ad"},
        {"pause running with a unit loaded",
         [this] {
             Init();
             Load(I1);
         },
         AdType::Interstitial, "offset_time_false"},
        {"pause over, nothing loaded",
         [this] {
             Init();
             Advance(0.1);
         },
         AdType::Interstitial, "no_ad"},
        {"rewarded with nothing loaded", [this] { Init(); }, AdType::Rewarded, "no_ad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Runs after Restart, so the lambdas, which hold this and not the manager, reach the new
        // one. Events sent while arranging are then dropped.
        c.arrange();
        TakeEvents();
        if (c.format == AdType::Rewarded) {
            AskRewarded();
            EXPECT_EQ(rewarded, std::vector<bool>{false});
            EXPECT_EQ(log.Count("_ShowRewarded onNoAd"), 1);
            EXPECT_EQ(TakeEvents(),
                      (std::vector<SentEvent>{
                          {"showRewarded_all", {}},
                          {"showRewarded_fail", {{"adPosition", kTip}, {"fail_status", c.detail}}},
                      }));
        } else {
            AskInterstitial();
            EXPECT_EQ(interstitialNext, 1);
            EXPECT_EQ(
                TakeEvents(),
                (std::vector<SentEvent>{
                    {"showInterstitial_fail", {{"adPosition", kTip}, {"fail_status", c.detail}}},
                }));
        }
    }
}

TEST_F(AdManagerTest, FailedShowTakesTheNoAdvertisementPathWithoutARefusal) {
    Init();
    Load(R1);
    InterstitialReady();
    // The units are loaded, so the requests pass the checks and the failure comes from the show
    // itself. That is why showRewarded_success is the last event and no showRewarded_fail follows
    // it.
    network->SetFailShows(true);
    TakeEvents();
    AskRewarded();
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_EQ(log.Count("_ShowRewarded onNoAd"), 1);
    auto events = TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "showRewarded_success");
    AskInterstitial();
    EXPECT_EQ(interstitialNext, 1);
    EXPECT_EQ(log.Count("_ShowInterstitial onNoAd"), 1);
    // The failed units keep their objects and are not reloaded.
    EXPECT_EQ(network->LoadCount(R1), 1);
    EXPECT_EQ(network->LoadCount(I1), 1);
}

TEST_F(AdManagerTest, BannerIsRefusedAtConfigurationThenShownByItsFirstLoad) {
    Init();
    EXPECT_EQ(TakeEvents(), (std::vector<SentEvent>{
                                {"showBanner_fail", {{"fail_status", "offset_time_false"}}},
                            }));
    // B2 is not first in priority, but its load comes first and opens the banner. The later load
    // of B1 does not replace it.
    Load(B2);
    EXPECT_EQ(TakeEvents(), (std::vector<SentEvent>{{"showBanner_success", {}}}));
    EXPECT_EQ(network->VisibleBanners(), std::vector<std::string>{B2});
    EXPECT_TRUE(ads->isBanner);
    // Once a banner is open, loads no longer ask for a show.
    Load(B1);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(network->VisibleBanners(), std::vector<std::string>{B2});
}

TEST_F(AdManagerTest, ReadinessIsAnnouncedAtEveryRefreshEvenWhenUnchanged) {
    std::vector<bool> interstitial, rewardedReady;
    ads->onInterstitialReadyValueChanged.Subscribe([&](bool v) { interstitial.push_back(v); });
    int id =
        ads->onRewardedReadyValueChanged.Subscribe([&](bool v) { rewardedReady.push_back(v); });
    Init();
    EXPECT_EQ(interstitial, std::vector<bool>{false});
    EXPECT_EQ(rewardedReady, std::vector<bool>{false});
    Load(I1);  // a refresh while the pause runs: still not ready
    EXPECT_EQ(interstitial, (std::vector<bool>{false, false}));
    Advance(0.1);  // the pause ends: the interstitial readiness alone
    EXPECT_EQ(interstitial, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(rewardedReady, (std::vector<bool>{false, false}));
    // Loading R1 makes rewarded ads ready, yet the list keeps its two entries because its
    // subscription has ended.
    ads->onRewardedReadyValueChanged.Unsubscribe(id);
    Load(R1);
    EXPECT_EQ(rewardedReady.size(), 2u);
    EXPECT_TRUE(ads->isRewarded);
}

TEST_F(AdManagerTest, LoadsThatKeepFailingAreRetriedAndRequestsStillAnswer) {
    Init();
    LoadEvery(false);
    // Init asks for the first load of each unit and every 10 s step brings exactly one more, so
    // the load count equals the round.
    for (int round = 2; round <= 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Advance(10);
        for (const auto& unit : {B1, I2, R3}) EXPECT_EQ(network->LoadCount(unit), round);
        // Load asserts that a load is waiting, so this also checks that all nine units were
        // retried, not just the three counted above.
        LoadEvery(false);
    }
    AskRewarded();
    AskInterstitial();
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_EQ(interstitialNext, 1);
}

TEST_F(AdManagerTest, NonPositivePauseEndsWithTheNextFrame) {
    for (int ms : {0, -5}) {
        SCOPED_TRACE(ms);
        Restart();
        remote.InterstitialAdOffsetTime(ms);
        Init();
        Load(I1);
        // No time passes in this frame, so a pause of 0 or -5 needs just a frame to end. The
        // negative value is also logged.
        world->Frame(0);
        EXPECT_TRUE(ads->isInterstitial);
        EXPECT_EQ(log.Count("is negative"), ms < 0 ? 1 : 0);
    }
}

TEST_F(AdManagerTest, EventsArrivingAfterTheManagerIsGoneTouchNothing) {
    Init();
    Load(R1);
    AskRewarded();
    ASSERT_TRUE(network->EarnReward(R1));
    ASSERT_TRUE(network->Close(R1));
    world.reset();  // the boot object goes with the events still in flight
    // Flush waits for the worker alone; Pump would go on to use the world, which no longer exists.
    network->Flush();
    EXPECT_TRUE(rewarded.empty());
}

}  // namespace
