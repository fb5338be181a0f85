#include <gtest/gtest.h>

#include <functional>

#include "LevelRoad.h"
#include "engine/i18n/Localization.h"
#include "engine/input/InputSystem.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/EventManager.h"
#include "game/services/ButtonPosition.h"

namespace {

// The key or pad button a case presses, for one frame.
struct Press {
    const char* name;
    std::function<void(engine::InputSystem&, bool down)> hold;
};

Press Key(const char* name, SDL_Scancode key) {
    return {name, [key](engine::InputSystem& in, bool d) { d ? in.KeyDown(key) : in.KeyUp(key); }};
}
Press Pad(const char* name, SDL_GameControllerButton b) {
    return {name, [b](engine::InputSystem& in, bool d) {
                d ? in.GamepadButtonDown(b) : in.GamepadButtonUp(b);
            }};
}

class QuickRetry : public LevelRoad {
  protected:
    engine::InputSystem& Input() { return rig.world().System<engine::InputSystem>(); }
    void Tap(const Press& p) {
        p.hold(Input(), true);
        rig.host.Frame();
        p.hold(Input(), false);
        rig.host.Frame();
    }
    // Level 1 from the list, lost in its water, on to the failure screen.
    void DieOnLevel1() {
        BackToList();
        TapTile(0);
        Game()->controls->replay = &runIntoTheWater_;
        ASSERT_TRUE(RunUntil([&] { return On(UIPanelName::GameFailure); }, 20));
        rig.host.Seconds(0.7);  // in place
    }
    bool Shown(const char* path) {
        return rig.Visible(std::string("UIPanel_GameFailure/Body/") + path);
    }
    std::string Text(const char* path) {
        return rig.TextAt(std::string("UIPanel_GameFailure/Body/") + path);
    }
    int DiskDeaths() {
        return engine::KeyValueStore(rig.data.str() + "/prefs.sqlite3")
            .GetInt("deaths_level_list_0_0", 0);
    }

    Replay runIntoTheWater_ = [] {
        Replay r;
        r.Add({1, ReplayEvent::Kind::RightDown, {}});
        return r;
    }();
};

// R and the pad's Back start the level again at once, as a restart from the
// pause dialog does; under a dialog and after the outcome they do nothing.
TEST_F(QuickRetry, TheRestartKeyPlaysTheLevelAgainAtOnce) {
    for (const Press& p : {Key("R", SDL_SCANCODE_R), Pad("pad Back", SDL_CONTROLLER_BUTTON_BACK)}) {
        SCOPED_TRACE(p.name);
        BackToList();
        TapTile(0);
        rig.host.Seconds(0.5);
        Input().KeyDown(SDL_SCANCODE_RIGHT);
        rig.host.Seconds(0.4);
        Input().KeyUp(SDL_SCANCODE_RIGHT);
        PlayerController* before = Player();
        const float x = before->transform().position().x;
        size_t fails = Count("FailLevel", "1"), starts = Count("StartLevel", "1");
        const int deaths = LevelManager::Instance()->Deaths(0);
        Tap(p);
        ASSERT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game});
        ASSERT_NE(Player(), nullptr);
        EXPECT_NE(Player(), before) << "not a fresh level";
        EXPECT_LT(Player()->transform().position().x, x - 0.1f) << "not back at the start";
        EXPECT_EQ(Count("FailLevel", "1"), fails + 1);
        EXPECT_EQ(Count("StartLevel", "1"), starts + 1);
        EXPECT_EQ(LevelManager::Instance()->Deaths(0), deaths) << "a restart is no death";

        // Under the pause dialog it is out of reach.
        ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btPause"));
        rig.host.Seconds(0.7);
        Tap(p);
        EXPECT_EQ(rig.Stack(), (std::vector<UIPanelName>{UIPanelName::Game, UIPanelName::Pause}));
        ASSERT_TRUE(rig.Tap("UIPanel_Pause/Content/btClose"));

        // From the outcome to the result screen, too.
        EventManager::Instance()->Send(GameEventType::FailureEvent);
        starts = Count("StartLevel", "1");
        Tap(p);
        EXPECT_EQ(Count("StartLevel", "1"), starts);
        rig.manager().SetBlockRaycasts(true);  // no failure screen comes to open it again
    }
}

// On the failure screen Enter, the jump keys and the pad's A are Try Again.
TEST_F(QuickRetry, EnterJumpOrPadATriesAgain) {
    for (const Press& p : {Key("Enter", SDL_SCANCODE_RETURN), Key("Space", SDL_SCANCODE_SPACE),
                           Key("Up", SDL_SCANCODE_UP), Pad("pad A", SDL_CONTROLLER_BUTTON_A)}) {
        SCOPED_TRACE(p.name);
        DieOnLevel1();
        rig.recorder->Clear();
        Tap(p);
        EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game});
        ASSERT_NE(Game(), nullptr);
        EXPECT_EQ(Game()->levelIndex(), 0);
        EXPECT_EQ(rig.ButtonTaps(),
                  std::vector<std::string>{std::string(ButtonPosition::FailureReplay)});
    }
    // A key nobody bound leaves the screen up.
    DieOnLevel1();
    Tap(Key("X", SDL_SCANCODE_X));
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::GameFailure});
}

// The failure screen counts the deaths on the level, saved as they happen
// and kept until the level is won; then the count starts again.
TEST_F(QuickRetry, DeathsAreCountedUntilTheLevelIsWon) {
    for (int n = 1; n <= 3; ++n) {
        DieOnLevel1();
        EXPECT_TRUE(Shown("tvDeaths"));
        EXPECT_EQ(Text("tvDeaths"), "Deaths on this level: " + std::to_string(n));
        EXPECT_EQ(DiskDeaths(), n);
        EXPECT_FALSE(Shown("tvCause")) << "the water is in plain sight";
    }
    // Leaving through pause or R is no death.
    BackToList();
    TapTile(0);
    ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btPause"));
    rig.host.Seconds(0.7);
    ASSERT_TRUE(rig.Tap("UIPanel_Pause/Content/btRestart"));
    EXPECT_EQ(LevelManager::Instance()->Deaths(0), 3);
    BackToList();
    WinFromTile(0);
    EXPECT_EQ(LevelManager::Instance()->Deaths(0), 0);
    EXPECT_EQ(DiskDeaths(), 0);
    DieOnLevel1();
    EXPECT_EQ(Text("tvDeaths"), "Deaths on this level: 1");
    EXPECT_EQ(LevelManager::Instance()->Deaths(1), 0) << "counted on another level";
}

// Level 9's rival takes the flag out of sight: the failure screen says so,
// in both languages, and counts it as one death though the failure comes twice.
TEST_F(QuickRetry, TheRivalsWinIsNamedInBothLanguages) {
    const int rivalLevel = 8;
    TestManager::Instance()->unlockLevel = true;
    for (const char* language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(engine::Localization::Instance().SetLanguage(language));
        BackToList();
        auto level = LevelManager::Instance()->levelListConfig()->levelList[size_t(rivalLevel)];
        ASSERT_TRUE(UIPanelHelper::Instance().PushGame(rivalLevel, level, false, true));
        const int deaths = LevelManager::Instance()->Deaths(rivalLevel);
        ASSERT_TRUE(RunUntil([&] { return On(UIPanelName::GameFailure); }, 40))
            << "the rival never reached the flag";
        EXPECT_TRUE(Shown("tvCause"));
        EXPECT_EQ(Text("tvCause"), engine::Localization::Instance().Get("ui/game/cause_rival"));
        EXPECT_EQ(LevelManager::Instance()->Deaths(rivalLevel), deaths + 1);
    }
    EXPECT_NE(engine::Localization::Instance().Get("ui/game/cause_rival"),
              "The rival got there first");
    engine::Localization::Instance().SetLanguage("en");
    EXPECT_EQ(engine::Localization::Instance().Get("ui/game/cause_rival"),
              "The rival got there first");
}

}  // namespace
