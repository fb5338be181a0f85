#include <gtest/gtest.h>

#include "LevelRoad.h"
#include "engine/input/InputSystem.h"
#include "game/services/ButtonPosition.h"

namespace {

using PauseFlow = LevelRoad;

// Resume, restart and home from the pause dialog: time stands still while it
// is up and runs at 1 again however it closes; leaving the level counts it
// as failed.
TEST_F(PauseFlow, ResumeRestartAndHome) {
    struct Case {
        const char* button;
        std::string_view position;
        UIPanelName lands;
        bool sameLevel;
        size_t fails;
    };
    const Case cases[] = {
        {"UIPanel_Pause/Content/btClose", ButtonPosition::PauseClose, UIPanelName::Game, true, 0},
        {"UIPanel_Pause/Content/btRestart", ButtonPosition::PauseRestart, UIPanelName::Game, false,
         1},
        {"UIPanel_Pause/Content/btHome", ButtonPosition::PauseHome, UIPanelName::LevelList, false,
         1},
    };
    Replay walkRight;
    walkRight.Add({1, ReplayEvent::Kind::RightDown, {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        BackToList();
        TapTile(0);
        Game()->controls->replay = &walkRight;
        rig.host.Seconds(0.3);
        PlayerController* player = Player();
        ASSERT_NE(player, nullptr);
        rig.recorder->Clear();

        ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btPause"));
        EXPECT_EQ(rig.Stack(), (std::vector<UIPanelName>{UIPanelName::Game, UIPanelName::Pause}));
        EXPECT_EQ(rig.world().time().timeScale(), 0);
        float x = player->transform().position().x;
        rig.host.Seconds(1.0);  // the dialog slides in on unscaled time
        EXPECT_EQ(player->transform().position().x, x) << "the level moved under the dialog";

        ASSERT_TRUE(rig.Tap(c.button));
        EXPECT_EQ(rig.world().time().timeScale(), 1);
        EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{c.lands});
        EXPECT_EQ(Count("FailLevel", "1"), c.fails);
        EXPECT_EQ(rig.ButtonTaps(),
                  (std::vector<std::string>{std::string(ButtonPosition::GamePause),
                                            std::string(c.position)}));
        if (c.lands != UIPanelName::Game) continue;
        EXPECT_EQ(Player() == player, c.sameLevel);
        if (c.sameLevel) {
            rig.host.Seconds(0.3);
            EXPECT_GT(player->transform().position().x, x) << "the level did not go on";
        }
    }
}

// A pause tapped in the very frame of a death (the frame's physics step runs
// after the tap): the outcome closes the dialog, time runs again, and the
// failure screen comes as ever, instead of a dialog frozen over a blocked UI.
TEST_F(PauseFlow, ADeathUnderAFreshPauseStillEndsOnTheFailureScreen) {
    TapTile(0);
    rig.host.Seconds(0.5);
    PlayerController* player = Player();
    ASSERT_TRUE(rig.Tap("UIPanel_Game/Top/btPause"));
    ASSERT_EQ(rig.world().time().timeScale(), 0);
    player->OnDead();
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game});
    EXPECT_EQ(rig.world().time().timeScale(), 1);
    ASSERT_TRUE(RunUntil([&] { return On(UIPanelName::GameFailure); }, 3));
}

// Esc pauses the game screen and closes the dialog again, one press each.
TEST_F(PauseFlow, EscapePausesAndResumes) {
    TapTile(0);
    rig.host.Frame();
    auto& input = rig.world().System<engine::InputSystem>();
    input.KeyDown(SDL_SCANCODE_ESCAPE);
    rig.host.Frame();
    input.KeyUp(SDL_SCANCODE_ESCAPE);
    rig.host.Seconds(0.7);
    EXPECT_EQ(rig.Stack(), (std::vector<UIPanelName>{UIPanelName::Game, UIPanelName::Pause}));
    input.KeyDown(SDL_SCANCODE_ESCAPE);
    rig.host.Frame();
    input.KeyUp(SDL_SCANCODE_ESCAPE);
    rig.host.Frame();
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game});
    EXPECT_EQ(rig.world().time().timeScale(), 1);
}

}  // namespace
