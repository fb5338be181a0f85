/*
 * Feeds hand-built SDL events to the input system and checks the pointer ids, positions and
 * pressed states that come out. Mouse and Finger fill in the events, and a raycaster that hits one
 * box wherever the tests point sends the results to that box's probe. Events are handed over first
 * and take effect for the probe in the next world frame, so each check follows a Frame call.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"

using namespace engine;

namespace {

// SDL_Event is a union, so the type decides which member may be filled: motion events carry no
// button, and writing both members would overwrite shared bytes.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels, hence the floats.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = 0;  // no window: the size set on the input system
    return e;
}

// Mouse and touch come out as one pointer model with their own ids.
TEST(SdlPointer, MouseIsMinusOneAndEachFingerHasItsOwnId) {
    World world;
    auto& input = world.System<InputSystem>();
    // Width and height differ so that a swapped axis would show up in the scaled touch positions.
    input.SetScreenSize({200, 400});
    std::vector<std::string> log;
    GameObject* box = world.CreateObject("Box");
    auto* probe = box->AddComponent<PointerProbe>(&log);
    FakeRaycaster hitAll(box, {-1000, -1000, 5000, 5000});
    input.AddRaycaster(InputSystem::kScenePriority, &hitAll);

    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    world.Frame(kFrame);
    EXPECT_EQ(probe->last.pointerId, InputSystem::kMousePointerId);
    EXPECT_EQ(probe->last.position, Vec2(10, 20));
    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 20));
    world.Frame(kFrame);

    // Finger 900 gets id 0, finger 17 id 1; touch positions scale to window pixels.
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f));
    world.Frame(kFrame);
    EXPECT_EQ(probe->last.pointerId, 0);
    // 0.5 of the width 200 and 0.25 of the height 400 both come to 100.
    EXPECT_EQ(probe->last.position, Vec2(100, 100));
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 17, 1, 1));
    world.Frame(kFrame);
    EXPECT_EQ(probe->last.pointerId, 1);
    EXPECT_EQ(probe->last.position, Vec2(200, 400));
    EXPECT_TRUE(input.IsPointerDown(0));
    EXPECT_TRUE(input.IsPointerDown(1));
    // The id of a lifted finger is free for the next one.
    input.HandleSdlEvent(Finger(SDL_FINGERUP, 900, 0.5f, 0.25f));
    world.Frame(kFrame);
    EXPECT_FALSE(input.IsPointerDown(0));
    // Finger 17 still holds id 1, so the newcomer takes the lowest free id, 0, rather than the
    // next unused number.
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 5, 0, 0));
    world.Frame(kFrame);
    EXPECT_EQ(probe->last.pointerId, 0);
}

TEST(SdlPointer, IgnoresMouseEventsSynthesisedFromTouchAndOtherButtons) {
    World world;
    auto& input = world.System<InputSystem>();
    std::vector<std::string> log;
    GameObject* box = world.CreateObject("Box");
    box->AddComponent<PointerProbe>(&log);
    FakeRaycaster hitAll(box, {-1000, -1000, 5000, 5000});
    input.AddRaycaster(InputSystem::kScenePriority, &hitAll);

    // SDL marks mouse events it makes up from touches with this device id. Accepting them would
    // report one touch twice, as a finger and as the mouse.
    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    input.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
    // A finger with no press on record must be dropped without being given an id or raising an
    // event.
    input.HandleSdlEvent(Finger(SDL_FINGERUP, 3, 0, 0));  // never went down
    input.HandleSdlEvent(Finger(SDL_FINGERMOTION, 3, 0, 0));
    world.Frame(kFrame);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(input.IsPointerDown(InputSystem::kMousePointerId));

    // Motion without a press only moves the pointer.
    input.HandleSdlEvent(Mouse(SDL_MOUSEMOTION, 33, 44));
    world.Frame(kFrame);
    EXPECT_TRUE(log.empty());
    // The position is kept even though no button is down and the probe heard nothing.
    EXPECT_EQ(input.PointerPosition(InputSystem::kMousePointerId), Vec2(33, 44));
}

}  // namespace
