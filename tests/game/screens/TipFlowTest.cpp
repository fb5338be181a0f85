/*
 * Plays the hint panel inside a running level and checks its lock, the bulbs it costs, the game
 * clock and the reports it sends. A test first enters a level, then opens the panel, reads its
 * state off the widgets and closes it back to the game. Bulbs are counted in PlayerManager, so a
 * test sets the count before the panel opens. The ad tests play the network's part by hand, and
 * flush it and run some frames before they look at the panel again.
 */
#include <gtest/gtest.h>

#include "LevelRoad.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "game/services/AdPosition.h"
#include "game/services/ButtonPosition.h"

namespace {

// Adds the steps of the hint panel to the level helpers that come from LevelRoad.
class TipFlow : public LevelRoad {
  protected:
    static constexpr const char* kTip = "UIPanel_Tip/Content/";

    // The game screen must be on top, since the tap goes to its button. A failed ASSERT ends only
    // this helper; the calling test goes on with the failure recorded.
    void OpenTip() {
        ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btTip"));
        ASSERT_TRUE(On(UIPanelName::Tip));
        rig.host.Seconds(0.7);  // slid in
    }
    // The lock icon decides the answer, and the other widgets must agree with it: the ad button
    // shows exactly while locked, the skip button and the hint text exactly while unlocked. Each
    // call is therefore a check as well as a question.
    bool Locked() {
        bool locked = rig.Visible("UIPanel_Tip/Content/Paper/ivLock");
        EXPECT_EQ(rig.Visible("UIPanel_Tip/Content/btAd"), locked);
        EXPECT_EQ(rig.Visible("UIPanel_Tip/Content/btSkip"), !locked);
        // The enabled flag is checked rather than the string, because the panel fills in the hint
        // even while it is locked.
        auto* text = rig.Panel("UIPanel_Tip/Content/Paper/tvTip")->GetComponent<engine::Text>();
        EXPECT_EQ(text->enabled(), !locked) << "the hint text draws while locked";
        return locked;
    }
    int Light() { return PlayerManager::Instance()->light(); }
    void Close() {
        ASSERT_TRUE(rig.Tap("UIPanel_Tip/Content/btClose"));
        EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game});
        // The open panel holds the game clock at 0, so closing must set it running again.
        EXPECT_EQ(rig.world().time().timeScale(), 1);
    }
    // Ends every load the ad network is waiting on, successfully.
    void LoadAds() {
        // Completing one load can lead to a request for another, so this goes round until nothing
        // is pending. The limit of 20 rounds keeps an endless chain of requests from hanging the
        // test.
        for (int i = 0; i < 20 && !rig.network->PendingLoads().empty(); ++i) {
            for (const auto& unit : rig.network->PendingLoads())
                rig.network->CompleteLoad(unit, true);
            rig.network->Flush();
            rig.host.Frame();
        }
    }
};

TEST_F(TipFlow, NoBulbsShowsTheLockAndSpendsNothing) {
    TapTile(0);
    OpenTip();
    EXPECT_EQ(rig.world().time().timeScale(), 0);
    EXPECT_TRUE(Locked());
    EXPECT_EQ(rig.TextAt("UIPanel_Tip/Content/Paper/tvTip"),
              engine::Localization::Instance().Get("level/level_01/tip"));
    EXPECT_EQ(Light(), 0);
    Close();
    EXPECT_EQ(rig.ButtonTaps(),
              (std::vector<std::string>{std::string(ButtonPosition::LevelItemUnlocked),
                                        std::string(ButtonPosition::GameTip),
                                        std::string(ButtonPosition::TipClose)}));
    // Still the last page after the panel closed: going back to the game reports no page of its
    // own.
    EXPECT_TRUE(rig.Pages().back() == "进入提示弹框");
}

TEST_F(TipFlow, ABulbOpensItOncePerPlay) {
    PlayerManager::Instance()->AddLight(2);
    TapTile(0);
    OpenTip();
    EXPECT_FALSE(Locked());
    // Opening the panel is what spends the bulb, with no further tap: 2 becomes 1.
    EXPECT_EQ(Light(), 1);
    // The spent bulb is already in the store while the panel is still open.
    EXPECT_EQ(Stored("light"), 1);
    Close();
    OpenTip();  // again in the same play: already paid
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Light(), 1);
    Close();

    // A replay is a new play, and the hint costs a bulb again.
    ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btPause"));
    rig.host.Seconds(0.7);
    ASSERT_TRUE(rig.Tap("UIPanel_Pause/Content/btRestart"));
    OpenTip();
    EXPECT_FALSE(Locked());
    // The last bulb went from 1 to 0 and still opened the hint, so the panel must not judge the
    // lock by what is left.
    EXPECT_EQ(Light(), 0);
}

// The level list waits set aside during the play; at home its counter
// shows the bulb spent there, at once and after any count would have run.
TEST_F(TipFlow, ABulbSpentInPlayShowsOnTheListAtHome) {
    const char* counter = "UIPanel_LevelList/Top/TopLight/tvLight";
    PlayerManager::Instance()->AddLight(1);
    rig.host.Seconds(1);
    // The counter has to read 1 first, or the 0 expected later could be a label that never
    // changed.
    ASSERT_EQ(rig.TextAt(counter), "1");
    TapTile(0);
    OpenTip();
    ASSERT_EQ(Light(), 0);
    Close();
    ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btPause"));
    rig.host.Seconds(0.7);
    ASSERT_TRUE(rig.Tap("UIPanel_Pause/Content/btHome"));
    ASSERT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::LevelList});
    EXPECT_EQ(rig.TextAt(counter), "0");
    rig.host.Seconds(1);
    EXPECT_EQ(rig.TextAt(counter), "0");
    EXPECT_EQ(Stored("light"), 0);
}

TEST_F(TipFlow, ARewardedAdUnlocksItForThisPlay) {
    LoadAds();
    TapTile(0);
    OpenTip();
    ASSERT_TRUE(Locked());
    // Drops the taps made on the way here, so the list checked below holds the ad button alone.
    rig.recorder->Clear();
    ASSERT_TRUE(rig.Tap("UIPanel_Tip/Content/btAd"));
    auto shown = rig.network->ShownFullScreen();
    ASSERT_TRUE(shown.has_value()) << "no rewarded ad on screen";
    // The reward comes while the ad is still up, and the close follows it; the close alone earns
    // nothing, as the cancelled case shows.
    ASSERT_TRUE(rig.network->EarnReward(*shown));
    ASSERT_TRUE(rig.network->Close(*shown));
    rig.network->Flush();
    rig.host.Frames(3);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(rig.Params("showRewarded_complete", "adPosition"),
              std::vector<std::string>{std::string(AdPosition::GameTip)});
    EXPECT_EQ(rig.ButtonTaps(), std::vector<std::string>{std::string(ButtonPosition::TipAd)});

    Close();  // with AdTip: the hint stays open for this play
    OpenTip();
    EXPECT_FALSE(Locked());
    // The ad paid for the hint, so the count never moved from 0.
    EXPECT_EQ(Light(), 0);
}

TEST_F(TipFlow, ACancelledAdLeavesItLocked) {
    LoadAds();
    TapTile(0);
    OpenTip();
    ASSERT_TRUE(rig.Tap("UIPanel_Tip/Content/btAd"));
    auto shown = rig.network->ShownFullScreen();
    ASSERT_TRUE(shown.has_value());
    ASSERT_TRUE(rig.network->Close(*shown));
    rig.network->Flush();
    rig.host.Frames(3);
    EXPECT_TRUE(Locked());
    Close();
    OpenTip();
    EXPECT_TRUE(Locked());
}

// Skip passes the level and plays the next one; on the last level it goes
// back to the level list. Either way the level counts as failed for analytics.
TEST_F(TipFlow, SkipPassesTheLevelAndMovesOn) {
    const int last = LevelCount() - 1;
    for (int index : {0, last}) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        // The first turn ends inside level 2, so the second has to leave that game before it
        // starts its own.
        BackToList();
        // Skip shows only on an unlocked hint, and each turn is a new play that costs its own
        // bulb.
        PlayerManager::Instance()->AddLight(1);
        auto level = LevelManager::Instance()->levelListConfig()->levelList[size_t(index)];
        ASSERT_TRUE(UIPanelHelper::Instance().PushGame(index, level, false, true));
        // Reports number levels from 1 while the code counts from 0: index 0 is reported as "1".
        const std::string number = std::to_string(index + 1);
        OpenTip();
        ASSERT_TRUE(rig.Tap("UIPanel_Tip/Content/btSkip"));
        EXPECT_EQ(rig.world().time().timeScale(), 1);
        // At least, not exactly, because progress may already lie beyond the level being skipped.
        EXPECT_GE(LevelManager::Instance()->PassLevelIndex(), index + 1);
        EXPECT_EQ(Count("FailLevel", number), 1u);
        EXPECT_EQ(Count("FinishLevel", number), 0u);
        if (index == last) {
            EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::LevelList});
        } else {
            ASSERT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game});
            EXPECT_EQ(Game()->levelIndex(), index + 1);
        }
    }
    EXPECT_EQ(rig.ButtonTaps().back(), ButtonPosition::TipSkip);
}

}  // namespace
