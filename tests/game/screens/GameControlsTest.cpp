#include <gtest/gtest.h>

#include "LevelRoad.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/screens/ControlsFit.h"
#include "game/ui/OnPointerListener.h"

namespace {

class GameControls : public LevelRoad {
  public:
    engine::InputSystem& Input() { return rig.world().System<engine::InputSystem>(); }
    BootedGameRig& Rig() { return rig; }

  protected:
    void SetUp() override {
        LevelRoad::SetUp();
        TapTile(0);
        rig.host.Seconds(0.5);  // standing on the ground
    }
    float X() { return Player()->transform().position().x; }
    void Hide(GameEventType type) { EventManager::Instance()->Send(type, {false}); }
};

// Keys, pad and finger each move the character the same way; a key pressed
// is seen by the next physics step of the same frame.
TEST_F(GameControls, KeysPadAndFingerDriveTheSameControls) {
    struct Case {
        const char* name;
        std::function<void(GameControls&, bool)> hold;
        float sign;
    };
    const Case cases[] = {
        {"Right arrow",
         [](GameControls& t, bool d) {
             d ? t.Input().KeyDown(SDL_SCANCODE_RIGHT) : t.Input().KeyUp(SDL_SCANCODE_RIGHT);
         },
         1},
        {"A",
         [](GameControls& t, bool d) {
             d ? t.Input().KeyDown(SDL_SCANCODE_A) : t.Input().KeyUp(SDL_SCANCODE_A);
         },
         -1},
        {"pad d-pad right",
         [](GameControls& t, bool d) {
             d ? t.Input().GamepadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
               : t.Input().GamepadButtonUp(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
         },
         1},
        {"finger on left",
         [](GameControls& t, bool d) {
             engine::UiTestDriver driver(t.Rig().world());
             auto* button = t.Rig().Panel("UIPanel_Game/Controls/btLeft");
             d ? (void)driver.Press(*button) : driver.Release(*button);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t steps = rig.world().time().fixedStepCount();
        c.hold(*this, true);
        rig.host.Frame(0.02);
        ASSERT_EQ(rig.world().time().fixedStepCount(), steps + 1);
        EXPECT_EQ(Player()->moveHorizontal(), c.sign) << "not seen by this frame's step";
        float x = X();
        rig.host.Seconds(0.3);
        EXPECT_GT((X() - x) * c.sign, 0.1f);
        c.hold(*this, false);
        rig.host.Frame();
        EXPECT_EQ(Player()->moveHorizontal(), 0);
    }
    // Space jumps through the jump control.
    float y = Player()->transform().position().y;
    Input().KeyDown(SDL_SCANCODE_SPACE);
    rig.host.Frame();
    Input().KeyUp(SDL_SCANCODE_SPACE);
    rig.host.Seconds(0.2);
    EXPECT_GT(Player()->transform().position().y, y + 0.2f);
}

// Two jump presses one physics step apart, from two keys or from a finger
// and a key, make one jump: the feet still touch the ground for a step after
// it leaves, and that is no second take-off.
TEST_F(GameControls, TwoPressesOneStepApartMakeOneJump) {
    using Press = std::function<void(GameControls&, bool)>;
    auto key = [](SDL_Scancode code) {
        return Press([code](GameControls& t, bool d) {
            d ? t.Input().KeyDown(code) : t.Input().KeyUp(code);
        });
    };
    Press finger = [](GameControls& t, bool d) {
        engine::UiTestDriver driver(t.Rig().world());
        auto* button = t.Rig().Panel("UIPanel_Game/Controls/btJump");
        d ? (void)driver.Press(*button) : driver.Release(*button);
    };
    // The height a jump reaches, pressing each of presses one step apart.
    auto peak = [&](const std::vector<Press>& presses) {
        rig.host.Seconds(1);
        float start = Player()->transform().position().y, top = start;
        for (const Press& p : presses) {
            p(*this, true);
            rig.host.Frame(0.02);
            p(*this, false);
            top = std::max(top, Player()->transform().position().y);
        }
        for (int i = 0; i < 150; ++i) {
            rig.host.Frame(0.02);
            top = std::max(top, Player()->transform().position().y);
        }
        return top - start;
    };
    float single = peak({key(SDL_SCANCODE_SPACE)});
    ASSERT_GT(single, 1.0f);
    struct Case {
        const char* name;
        std::vector<Press> presses;
    };
    const Case cases[] = {
        {"Space then W", {key(SDL_SCANCODE_SPACE), key(SDL_SCANCODE_W)}},
        {"finger then Up", {finger, key(SDL_SCANCODE_UP)}},
        {"W then finger", {key(SDL_SCANCODE_W), finger}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(peak(c.presses), single, 0.1f);
    }
}

// A control the level hides is out of reach of keys and fingers alike, and
// one hidden while held lets the character stop.
TEST_F(GameControls, HiddenControlsCannotBeUsedFromAnyInput) {
    Input().KeyDown(SDL_SCANCODE_RIGHT);
    rig.host.Seconds(0.2);
    ASSERT_EQ(Player()->moveHorizontal(), 1);
    Hide(GameEventType::SetMoveRightActive);
    rig.host.Frame();
    EXPECT_FALSE(rig.Visible("UIPanel_Game/Controls/btRight"));
    EXPECT_EQ(Player()->moveHorizontal(), 0) << "walks on with a hidden control";
    float x = X();
    rig.host.Seconds(0.3);
    EXPECT_NEAR(X(), x, 0.01f);
    Input().KeyUp(SDL_SCANCODE_RIGHT);

    Hide(GameEventType::SetJumpActive);
    float y = Player()->transform().position().y;
    Input().KeyDown(SDL_SCANCODE_SPACE);
    rig.host.Frame();
    Input().KeyUp(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(rig.Tap("UIPanel_Game/Controls/btJump"));
    rig.host.Seconds(0.3);
    EXPECT_NEAR(Player()->transform().position().y, y, 0.01f);

    // An empty change changes nothing; true brings it back.
    EventManager::Instance()->Send(GameEventType::SetJumpActive, {});
    EXPECT_FALSE(rig.Visible("UIPanel_Game/Controls/btJump"));
    EventManager::Instance()->Send(GameEventType::SetJumpActive, {true});
    EXPECT_TRUE(rig.Visible("UIPanel_Game/Controls/btJump"));
}

// A press kept in the air for the landing goes when the level takes the
// jump away: no jump lands after the control is gone.
TEST_F(GameControls, APressKeptForTheLandingGoesWithTheJumpControl) {
    engine::Vec3 at = Player()->transform().position();
    Player()->transform().SetPosition({at.x, at.y + 2, at.z});
    rig.host.Seconds(PlayerController::kCoyoteTime + 0.1);
    Input().KeyDown(SDL_SCANCODE_SPACE);
    rig.host.Frame(0.02);
    Input().KeyUp(SDL_SCANCODE_SPACE);
    ASSERT_TRUE(Player()->jumpKept());
    Hide(GameEventType::SetJumpActive);
    EXPECT_FALSE(Player()->jumpKept());
    float top = 0;
    bool landed = false;
    for (int i = 0; i < 60; ++i) {
        rig.host.Frame(0.02);
        landed = landed || Player()->isGround();
        if (landed) top = std::max(top, Player()->transform().position().y - at.y);
    }
    EXPECT_TRUE(landed);
    EXPECT_LT(top, 0.05f) << "jumped on the landing without the jump control";
}

// With keys or a pad the on-screen buttons fade out, and a small sign of
// the three controls shows which one the level takes away; the first touch
// or click brings the buttons back.
TEST_F(GameControls, ButtonsFadeForKeysAndPadsAndReturnOnATouch) {
    auto* group = rig.Panel("UIPanel_Game/Controls")->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    const std::string sign = "UIPanel_Game/Top/ControlsSign";
    auto mark = [&](const char* name) {
        return rig.Panel(sign + "/" + name)->GetComponent<engine::Image>()->color.a;
    };
    auto touch = [&] {  // a finger on the sky, through the input system
        Input().PointerDown(3, {540, 700});
        rig.host.Frame();
        Input().PointerUp(3, {540, 700});
        rig.host.Frame();
    };
    EXPECT_EQ(group->alpha, 1) << "the tap that opened the level shows them";
    EXPECT_FALSE(rig.Visible(sign));

    Input().KeyDown(SDL_SCANCODE_RIGHT);
    rig.host.Frame();
    Input().KeyUp(SDL_SCANCODE_RIGHT);
    rig.host.Frame();
    EXPECT_EQ(group->alpha, 0);
    ASSERT_TRUE(rig.Visible(sign));
    EXPECT_EQ(mark("ivJump"), 1);
    Hide(GameEventType::SetJumpActive);
    rig.host.Frame();
    EXPECT_EQ(mark("ivJump"), ControlsFit::kLostAlpha) << "a lost control must show as lost";
    EXPECT_EQ(mark("ivLeft"), 1);
    EXPECT_EQ(mark("ivRight"), 1);

    touch();
    EXPECT_EQ(group->alpha, 1);
    EXPECT_FALSE(rig.Visible(sign));
    EXPECT_FALSE(rig.Visible("UIPanel_Game/Controls/btJump")) << "still taken away";

    Input().GamepadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    rig.host.Frame();
    Input().GamepadButtonUp(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(group->alpha, 0);
    touch();
    EXPECT_EQ(group->alpha, 1);
}

// From the finish to the result panel no input reaches the game screen.
TEST_F(GameControls, NothingAnswersBetweenTheOutcomeAndTheResultPanel) {
    EventManager::Instance()->Send(GameEventType::FailureEvent);
    Input().KeyDown(SDL_SCANCODE_ESCAPE);
    rig.host.Frame();
    Input().KeyUp(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(rig.Tap("UIPanel_Game/Top/btPause"));
    EXPECT_EQ(rig.Stack(), std::vector<UIPanelName>{UIPanelName::Game});
    EXPECT_EQ(Count("FailLevel", "1"), 1u);
}

}  // namespace
