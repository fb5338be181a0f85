#include "game/gameplay/level/LevelControls.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/level/Replay.h"

namespace {
constexpr float kStickThreshold = 0.5f;
}

void LevelControls::FixedUpdate() {
    ++step_;
    bool left = left_, right = right_, jump = false;
    if (replay)
        ReadReplay(left, right, jump);
    else
        ReadDevices(left, right, jump);
    if (record && !replay) {
        using K = ReplayEvent::Kind;
        if (left != left_) record->Add({step_, left ? K::LeftDown : K::LeftUp, {}});
        if (right != right_) record->Add({step_, right ? K::RightDown : K::RightUp, {}});
        if (jump) record->Add({step_, K::Jump, {}});
        record->endStep = step_;
    }
    const bool moveLeft = left && leftActive, moveRight = right && rightActive;
    PlayerController* p = player.get();
    if (p) {
        // Both held: they cancel, as neither button would win.
        if (moveLeft || moveRight)
            p->OnInputMove(moveLeft && moveRight ? 0.0f : moveRight ? 1.0f : -1.0f);
        else if (movedLeft_ || movedRight_)
            p->OnInputMove(0);
        if (jump && jumpActive) p->OnInputJump();
    }
    left_ = left;
    right_ = right;
    movedLeft_ = moveLeft;
    movedRight_ = moveRight;
}

void LevelControls::ReadReplay(bool& left, bool& right, bool& jump) {
    using K = ReplayEvent::Kind;
    const auto& events = replay->events;
    for (; next_ < events.size() && events[next_].step <= step_; ++next_) {
        switch (events[next_].kind) {
            case K::LeftDown:
                left = true;
                break;
            case K::LeftUp:
                left = false;
                break;
            case K::RightDown:
                right = true;
                break;
            case K::RightUp:
                right = false;
                break;
            case K::Jump:
                jump = true;
                break;
            default:
                break;  // pointer events go through the input system
        }
    }
}

void LevelControls::ReadDevices(bool& left, bool& right, bool& jump) {
    auto* input = world().FindSystem<engine::InputSystem>();
    if (!input) return;
    float stick = input->GetAxis(SDL_CONTROLLER_AXIS_LEFTX);
    left = input->GetKey(SDL_SCANCODE_LEFT) || input->GetKey(SDL_SCANCODE_A) ||
           input->GetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || stick < -kStickThreshold;
    right = input->GetKey(SDL_SCANCODE_RIGHT) || input->GetKey(SDL_SCANCODE_D) ||
            input->GetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || stick > kStickThreshold;
    bool pressed = input->GetKeyDown(SDL_SCANCODE_SPACE) || input->GetKeyDown(SDL_SCANCODE_W) ||
                   input->GetKeyDown(SDL_SCANCODE_UP) ||
                   input->GetButtonDown(SDL_CONTROLLER_BUTTON_A);
    uint64_t frame = world().time().frameCount();
    if (pressed && frame != jumpFrame_) {
        jump = true;
        jumpFrame_ = frame;
    }
}
