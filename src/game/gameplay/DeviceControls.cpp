/*
 * Merges keyboard and gamepad state into the flags the caller passes in. Left and right are
 * overwritten, and can both be true, while jump is only ever raised, so the caller has to clear
 * it.
 */
#include "game/gameplay/DeviceControls.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace {
constexpr float kStickThreshold = 0.5f;
}

void DeviceControls::Read(engine::World& world, bool& left, bool& right, bool& jump) {
    auto* input = world.FindSystem<engine::InputSystem>();
    if (!input) return;
    float stick = input->GetAxis(SDL_CONTROLLER_AXIS_LEFTX);
    left = input->GetKey(SDL_SCANCODE_LEFT) || input->GetKey(SDL_SCANCODE_A) ||
           input->GetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || stick < -kStickThreshold;
    right = input->GetKey(SDL_SCANCODE_RIGHT) || input->GetKey(SDL_SCANCODE_D) ||
            input->GetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || stick > kStickThreshold;
    bool pressed = input->GetKeyDown(SDL_SCANCODE_SPACE) || input->GetKeyDown(SDL_SCANCODE_W) ||
                   input->GetKeyDown(SDL_SCANCODE_UP) ||
                   input->GetButtonDown(SDL_CONTROLLER_BUTTON_A);
    uint64_t frame = world.time().frameCount();
    // Two reads in frame 120 give one jump: the first stores 120, and the second finds it and
    // leaves the flag alone.
    if (pressed && frame != jumpFrame_) {
        jump = true;
        jumpFrame_ = frame;
    }
}
