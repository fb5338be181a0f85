/*
 * Tells whether a back key went down this frame and gives the press to the first caller only. The
 * world and frame last taken are shared by all callers.
 */
#include "game/screens/BackKey.h"

#include <cstdint>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace {
// Frames are counted per world, and a test makes many worlds.
const engine::World* takenIn = nullptr;
// Has no meaning while takenIn is null, so a press in frame 0 is still handed out.
uint64_t takenFrame = 0;
}  // namespace

bool BackKey::Consume(engine::World& world) {
    auto* input = world.FindSystem<engine::InputSystem>();
    if (!input) return false;
    bool pressed = input->GetKeyDown(SDL_SCANCODE_ESCAPE) ||
                   input->GetKeyDown(SDL_SCANCODE_AC_BACK) ||
                   input->GetButtonDown(SDL_CONTROLLER_BUTTON_START) ||
                   input->GetButtonDown(SDL_CONTROLLER_BUTTON_B);
    if (!pressed) return false;
    uint64_t frame = world.time().frameCount();
    if (takenIn == &world && takenFrame == frame) return false;
    takenIn = &world;
    takenFrame = frame;
    return true;
}
