/*
 * Checks when key, button and stick input becomes visible to game code. Tests feed events to the
 * InputSystem between frames, run the world for a frame and then read the state that frame saw.
 * Events wait until the next frame, and a press and its release are never shown in the same one,
 * so a quick tap is still noticed. SDL events enter through HandleSdlEvent, while the direct calls
 * skip the device handling.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"

using namespace engine;

namespace {

// One step of a key script: what arrives before a frame, and the three answers expected once it
// has run.
struct KeyFrame {
    std::vector<std::pair<SDL_Scancode, bool>> events;  // fed before the frame; true = down
    bool held, down, up;                                // seen during the frame
};

TEST(Keyboard, DownAndUpHoldForTheFrameTheyHappenIn) {
    const struct {
        const char* name;
        std::vector<KeyFrame> frames;
    } cases[] = {
        {"press, hold, release",
         {{{{SDL_SCANCODE_SPACE, true}}, true, true, false},
          {{}, true, false, false},
          {{{SDL_SCANCODE_SPACE, false}}, false, false, true},
          {{}, false, false, false}}},
        {"a tap inside one frame is held for one frame",
         {{{{SDL_SCANCODE_SPACE, true}, {SDL_SCANCODE_SPACE, false}}, true, true, false},
          {{}, false, false, true},
          {{}, false, false, false}}},
        {"a second press in the same frame waits its turn",
         {{{{SDL_SCANCODE_SPACE, true}, {SDL_SCANCODE_SPACE, false}, {SDL_SCANCODE_SPACE, true}},
           true,
           true,
           false},
          {{}, false, false, true},
          {{}, true, true, false},
          {{{SDL_SCANCODE_SPACE, false}}, false, false, true}}},
        {"a release of a key never pressed changes nothing",
         {{{{SDL_SCANCODE_SPACE, false}}, false, false, false}}},
    };
    // Each case gets its own world, so no held key or waiting event carries over into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        auto& input = world.System<InputSystem>();
        int frame = 0;
        for (const KeyFrame& f : c.frames) {
            // Events go in as listed and take effect in that order. For down, up, down before one
            // frame, the frames show pressed, released, pressed: each change of the same key waits
            // for a frame of its own.
            for (auto [key, down] : f.events) down ? input.KeyDown(key) : input.KeyUp(key);
            world.Frame(kFrame);
            EXPECT_EQ(input.GetKey(SDL_SCANCODE_SPACE), f.held) << "frame " << frame;
            EXPECT_EQ(input.GetKeyDown(SDL_SCANCODE_SPACE), f.down) << "frame " << frame;
            EXPECT_EQ(input.GetKeyUp(SDL_SCANCODE_SPACE), f.up) << "frame " << frame;
            // A key that got no events stays up, so the state is kept per key.
            EXPECT_FALSE(input.GetKey(SDL_SCANCODE_A));
            ++frame;
        }
    }
}

// Reads the jump key in FixedUpdate, as a controller would.
class JumpReader : public Component {
  public:
    // Notes one entry per fixed step, so the list also shows how many steps ran.
    void FixedUpdate() override {
        auto& in = world().System<InputSystem>();
        seen.push_back(in.GetKeyDown(SDL_SCANCODE_SPACE));
    }
    std::vector<bool> seen;
};

TEST(Keyboard, PressBetweenFramesIsSeenByTheNextFixedStep) {
    World world;
    auto& input = world.System<InputSystem>();
    auto* reader = world.CreateObject("Player")->AddComponent<JumpReader>();
    world.Frame(0.02);
    input.KeyDown(SDL_SCANCODE_SPACE);
    // The press comes after the first frame and is seen in this one. The third entry is false
    // again because a press counts as new only once.
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(reader->seen, (std::vector<bool>{false, true, false}));
}

TEST(Keyboard, SdlKeyEventsIgnoreRepeats) {
    World world;
    auto& input = world.System<InputSystem>();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_LEFT;
    input.HandleSdlEvent(e);
    world.Frame(kFrame);
    // SDL sets repeat on the events it sends while a key is held down. Such an event must neither
    // count as a new press nor end the hold.
    e.key.repeat = 1;
    input.HandleSdlEvent(e);
    world.Frame(kFrame);
    EXPECT_TRUE(input.GetKey(SDL_SCANCODE_LEFT));
    EXPECT_FALSE(input.GetKeyDown(SDL_SCANCODE_LEFT));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    input.HandleSdlEvent(e);
    world.Frame(kFrame);
    EXPECT_TRUE(input.GetKeyUp(SDL_SCANCODE_LEFT));
}

TEST(Gamepad, ButtonsFollowTheSameFrameRules) {
    World world;
    auto& input = world.System<InputSystem>();
    input.GamepadButtonDown(SDL_CONTROLLER_BUTTON_A);
    world.Frame(kFrame);
    EXPECT_TRUE(input.GetButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(input.GetButton(SDL_CONTROLLER_BUTTON_B));
    // No event before this frame: the button stays held, but its press is no longer new.
    world.Frame(kFrame);
    EXPECT_FALSE(input.GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    input.GamepadButtonUp(SDL_CONTROLLER_BUTTON_A);
    world.Frame(kFrame);
    EXPECT_FALSE(input.GetButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.GetButtonUp(SDL_CONTROLLER_BUTTON_A));
    // Garbage button numbers are ignored.
    input.GamepadButtonDown(SDL_GameControllerButton(999));
    // The number 999 lies outside SDL's buttons; the frame is run to show that taking it in does
    // no harm.
    world.Frame(kFrame);
}

TEST(Gamepad, LeftStickHasARadialDeadZone) {
    const struct {
        float x, y, expectX, expectY;
    } cases[] = {
        {0.1f, 0.1f, 0, 0},        // inside the dead zone
        {0.2f, 0, 0, 0},           // on its edge
        {1, 0, 1, 0},              // full tilt
        {-0.6f, 0, -0.5f, 0},      // rescaled from the edge
        {0, 2, 0, 1},              // clamped
        {0.6f, 0.8f, 0.6f, 0.8f},  // length 1, direction kept
    };
    // The dead zone ends at length 0.2, and the rest is stretched to the full range: 0.6 becomes
    // (0.6 - 0.2) / (1 - 0.2) = 0.5. Length is taken over both axes, so (0.6, 0.8) has length 1
    // and passes unchanged, while (0, 2) is cut back to 1.
    for (const auto& c : cases) {
        World world;
        auto& input = world.System<InputSystem>();
        input.GamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        input.GamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        // The frame comes after both axes are set, so they are judged together as one stick
        // position.
        world.Frame(kFrame);
        EXPECT_NEAR(input.GetAxis(SDL_CONTROLLER_AXIS_LEFTX), c.expectX, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(input.GetAxis(SDL_CONTROLLER_AXIS_LEFTY), c.expectY, 1e-5) << c.x << "," << c.y;
    }
}

TEST(Gamepad, UnknownControllerEventsAreIgnored) {
    World world;
    auto& input = world.System<InputSystem>();
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    // Events name a controller by its instance id. With none opened under this id, the button
    // press is dropped, and so is the removal that follows.
    e.cbutton.which = 42;  // never connected
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.HandleSdlEvent(e);
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = 42;
    input.HandleSdlEvent(e);
    world.Frame(kFrame);
    EXPECT_FALSE(input.GetButton(SDL_CONTROLLER_BUTTON_A));
    // The removal of an unknown controller must not push the count below zero.
    EXPECT_EQ(input.gamepadCount(), 0);
}

}  // namespace
