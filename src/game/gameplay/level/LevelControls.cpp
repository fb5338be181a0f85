/*
 * Turns the held directions and jumps of each fixed step, from the devices or a replay, into calls
 * on the character. The raw input and what the character was given are remembered separately:
 * recording compares the first, the release call the second.
 */
#include "game/gameplay/level/LevelControls.h"

#include "engine/scene/World.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/level/Replay.h"

void LevelControls::FixedUpdate() {
    ++step_;
    bool left = left_, right = right_, jump = false;
    if (replay)
        ReadReplay(left, right, jump);
    else
        devices_.Read(world(), left, right, jump);
    if (record && !replay) {
        using K = ReplayEvent::Kind;
        // Only changes are recorded: left held from step 5 and let go at step 8 gives LeftDown at
        // 5 and LeftUp at 8.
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
    // Events must be in step order, since next_ never goes back. A direction lasts until its up
    // event, as left and right start from the step before; a jump lasts one step.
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
