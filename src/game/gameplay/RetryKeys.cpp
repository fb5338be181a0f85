/*
 * Answers two yes-or-no questions about retry keys by asking the world's input system for presses
 * that began this frame, keeping no state between calls.
 */
#include "game/gameplay/RetryKeys.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

bool RetryKeys::Restart(engine::World& world) {
    auto* input = world.FindSystem<engine::InputSystem>();
    // A world without an input system reads as no press.
    return input &&
           (input->GetKeyDown(SDL_SCANCODE_R) || input->GetButtonDown(SDL_CONTROLLER_BUTTON_BACK));
}

bool RetryKeys::TryAgain(engine::World& world) {
    auto* input = world.FindSystem<engine::InputSystem>();
    return input &&
           (input->GetKeyDown(SDL_SCANCODE_RETURN) || input->GetKeyDown(SDL_SCANCODE_KP_ENTER) ||
            input->GetKeyDown(SDL_SCANCODE_SPACE) || input->GetKeyDown(SDL_SCANCODE_W) ||
            input->GetKeyDown(SDL_SCANCODE_UP) || input->GetButtonDown(SDL_CONTROLLER_BUTTON_A));
}
