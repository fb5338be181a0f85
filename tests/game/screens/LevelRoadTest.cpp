/*
 * Plays the booted game from the level list through the levels to the result panels, checking the
 * panel stack, stored progress, reported calls and tile marks along the way. A test opens a game
 * screen by a tap, hands its controls a replay before running any frame, then steps frames until
 * the awaited panel or report appears. The rig belongs to the fixture, so each test has its own
 * boot, but within a test progress and recorded calls build up from one level to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelRoad.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/GameFinish.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/UIPanelHelper.h"

namespace {

using Road = LevelRoad;

bool Has(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(Road, TileWinNextWinAndHomeShowTheCrowns) {
    TapTile(0);
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game});
    EXPECT_TRUE(rig.manager().IsInactive(UIPanelName::LevelList));
    EXPECT_EQ(rig.TextAt("UIPanel_Game/Top/LevelPill/tvLevel"), "Level 1");
    EXPECT_EQ(Count("StartLevel", "1"), 1u);

    PlaySolution(0);
    ASSERT_TRUE(RunUntil([&] { return On(UIPanelName::GameSuccess); }, 20));
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::GameSuccess});
    // The pass index counts from the next level to play: winning index 0 stores 1, which is also
    // the index Next opens below.
    EXPECT_EQ(LevelManager::Instance()->PassLevelIndex(), 1);
    EXPECT_EQ(Stored("pass_level_level_list_0"), 1);
    EXPECT_EQ(Count("FinishLevel", "1"), 1u);
    EXPECT_EQ(rig.Params("pass_level", "levelId"), std::vector<std::string>{"1"});
    EXPECT_EQ(rig.Params("pass_level", "day").size(), 1u);
    EXPECT_EQ(rig.TextAt("UIPanel_GameSuccess/Body/tvLevel"), "Level 1");
    EXPECT_EQ(AudioManager::Instance()->soundPlayer()->clip(), AudioManager::Instance()->Applaud);
    // The level gets one more frame to go away before the search for its character.
    rig.host.Frame();
    EXPECT_EQ(rig.world().FindWithTag("Player"), nullptr) << "the level outlived its screen";
    // Buttons work again once the result panel is up.
    EXPECT_TRUE(engine::CanvasGroup::EffectiveBlocksRaycasts(*rig.Panel("UIPanel_GameSuccess")));

    // ClickPath wants the whole path, hence the kPanels prefix, while rig.Tap starts at the
    // panel's name. The next game screen must be there as soon as the click returns, so that
    // PlaySolution can attach the replay before the first physics step.
    ASSERT_TRUE(engine::UiTestDriver::ClickPath(
        rig.world(), std::string(BootedGameRig::kPanels) + "UIPanel_GameSuccess/Body/btNext"));
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(Game()->levelIndex(), 1);
    EXPECT_EQ(Count("StartLevel", "2"), 1u);
    PlaySolution(1);
    ASSERT_TRUE(RunUntil([&] { return On(UIPanelName::GameSuccess); }, 20));

    ASSERT_TRUE(rig.Tap("UIPanel_GameSuccess/Body/btHome"));
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::LevelList});
    EXPECT_TRUE(rig.Visible(Tile(0) + "/ivCrown"));
    EXPECT_TRUE(rig.Visible(Tile(1) + "/ivCrown"));
    // Tile counts from zero, so Tile(2) is LevelItem3. With two levels won it has neither crown
    // nor lock, which means open, and Tile(3) is the first one still locked.
    EXPECT_FALSE(rig.Visible(Tile(2) + "/ivCrown"));
    EXPECT_FALSE(rig.Visible(Tile(2) + "/ivLock"));
    EXPECT_TRUE(rig.Visible(Tile(3) + "/ivLock"));
    EXPECT_EQ(rig.ButtonTaps(),
              (std::vector<std::string>{std::string(ButtonPosition::LevelItemUnlocked),
                                        std::string(ButtonPosition::SuccessNext),
                                        std::string(ButtonPosition::SuccessHome)}));
    EXPECT_TRUE(Has(rig.Pages(), "进入游戏成功页"));
    // The logged message says that a resource to load does not exist; one such line anywhere on
    // this road fails the test.
    EXPECT_EQ(rig.log.Count("加载的资源不存在"), 0);
}

// A kill between the touch of the flag and the success panel: the file the
// next start opens already holds the pass and its analytics report.
TEST_F(Road, AWinIsOnDiskFromTheTouchOfTheFlag) {
    TapTile(0);
    PlaySolution(0);
    // Waits for the report instead of the panel, to stop in the gap between the win and its result
    // screen.
    ASSERT_TRUE(RunUntil([&] { return Count("FinishLevel", "1") == 1; }, 20));
    ASSERT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game}) << "panel too early";
    // A second store on the same file stands in for the next start: what it reads does not come
    // from the running game's own store object. The default of -1 tells a missing key from a
    // stored number.
    engine::KeyValueStore onDisk(rig.data.str() + "/prefs.sqlite3");
    ASSERT_TRUE(onDisk.persistent());
    EXPECT_EQ(onDisk.GetInt("pass_level_level_list_0", -1), 1);
    EXPECT_EQ(onDisk.GetString("pass_level"), "1");
    EXPECT_EQ(rig.Params("pass_level", "levelId"), std::vector<std::string>{"1"});

    // The panel still waits out the finish, and a second look writes nothing new.
    rig.host.Seconds(GameFinish::kOutcomeDelay - 0.1);
    // A tenth of a second before the outcome delay is over, the game screen must still be alone on
    // the stack.
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game});
    ASSERT_TRUE(RunUntil([&] { return On(UIPanelName::GameSuccess); }, 1));
    EXPECT_EQ(LevelManager::Instance()->PassLevelIndex(), 1);
    EXPECT_EQ(rig.Params("pass_level", "levelId").size(), 1u);
}

// Where each button of the result panels leads, after level 1 was lost or won.
TEST_F(Road, ResultPanelButtonsReplayOrGoHome) {
    struct Case {
        bool win;
        const char* button;
        std::string_view position;
        UIPanelName lands;
    };
    const Case cases[] = {
        {false, "UIPanel_GameFailure/Body/btRestart", ButtonPosition::FailureReplay,
         UIPanelName::Game},
        {false, "UIPanel_GameFailure/Body/btHome", ButtonPosition::FailureHome,
         UIPanelName::LevelList},
        {true, "UIPanel_GameSuccess/Body/btRestart", ButtonPosition::SuccessReplay,
         UIPanelName::Game},
    };
    // One press to the right with no release, so the character keeps walking until the level is
    // lost. It is declared outside the loop because the controls hold only a pointer to it.
    Replay runIntoTheWater;
    runIntoTheWater.Add({1, ReplayEvent::Kind::RightDown, {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        BackToList();
        // Counted afresh in each round, since the recorder is cleared further down: the first loss
        // goes from 0 to 1, and so does the second.
        size_t fails = Count("FailLevel", "1");
        TapTile(0);
        if (c.win) {
            PlaySolution(0);
        } else {
            Game()->controls->replay = &runIntoTheWater;
        }
        UIPanelName result = c.win ? UIPanelName::GameSuccess : UIPanelName::GameFailure;
        ASSERT_TRUE(RunUntil([&] { return On(result); }, 20));
        EXPECT_EQ(Count("FailLevel", "1"), fails + (c.win ? 0 : 1));
        // Drops the calls made so far, so that the tap list holds this button alone and a
        // StartLevel count of 1 can come only from the replay, not from the tile.
        rig.recorder->Clear();
        ASSERT_TRUE(rig.Tap(c.button));
        EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{c.lands});
        EXPECT_EQ(rig.ButtonTaps(), std::vector<std::string>{std::string(c.position)});
        if (c.lands == UIPanelName::Game) {
            EXPECT_EQ(Game()->levelIndex(), 0);
            EXPECT_NE(Player(), nullptr);
            EXPECT_EQ(Count("StartLevel", "1"), 1u) << "a replay starts the level afresh";
            EXPECT_TRUE(rig.manager().IsInactive(UIPanelName::LevelList));
        }
    }
}

// Every shipped level, won through the game screen's controls, one after the
// other with Next; Next after the last one goes back to the level list.
TEST_F(Road, EveryLevelIsWonThroughTheGameScreenAndNextAfterTheLastGoesHome) {
    const int count = LevelCount();
    // With no levels the loop below would check nothing and still pass.
    ASSERT_GT(count, 0);
    TapTile(0);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        ASSERT_NE(Game(), nullptr);
        ASSERT_EQ(Game()->levelIndex(), i);
        PlaySolution(i);
        ASSERT_TRUE(RunUntil([&] { return On(UIPanelName::GameSuccess); }, 20));
        ASSERT_TRUE(engine::UiTestDriver::ClickPath(
            rig.world(), std::string(BootedGameRig::kPanels) + "UIPanel_GameSuccess/Body/btNext"));
    }
    rig.host.Frame();
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::LevelList});
    // Each win moves the index on by one, so it ends at count, one past the last level's index,
    // with one pass report for each level.
    EXPECT_EQ(LevelManager::Instance()->PassLevelIndex(), count);
    EXPECT_EQ(rig.Params("pass_level", "levelId").size(), size_t(count));
}

}  // namespace
