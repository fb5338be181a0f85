#include "game/screens/GameScreenControls.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/PointerEventData.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/RetryKeys.h"
#include "game/gameplay/level/Replay.h"
#include "game/gameplay/level/ReplayPointers.h"
#include "game/screens/BackKey.h"
#include "game/ui/OnPointerListener.h"

TRAPWISE_REGISTER_COMPONENT(GameScreenControls)

bool GameScreenControls::Usable(const engine::GameObject* control) {
    return control && control->activeInHierarchy() &&
           engine::CanvasGroup::EffectiveBlocksRaycasts(*control);
}

void GameScreenControls::FixedUpdate() {
    ++step_;
    if (replay)
        ReadReplay();
    else
        devices_.Read(world(), left_.wanted, right_.wanted, jumpWanted_);
    Sync(btLeft.get(), left_);
    Sync(btRight.get(), right_);
    Jump();
}

// Frames without a physics step (and time stopped under a dialog) still see
// presses and releases; a jump waits in the character for its next step.
void GameScreenControls::Update() {
    if (!replay) devices_.Read(world(), left_.wanted, right_.wanted, jumpWanted_);
    Sync(btLeft.get(), left_);
    Sync(btRight.get(), right_);
    Jump();
    engine::Button* pause = btPause.get();
    if (!replay && pause && Usable(pause->gameObject()) && pause->IsInteractable() &&
        BackKey::Consume(world()))
        pause->onClick.Invoke();
    RestartKey();
}

// Like pause, only while the pause button could be tapped: not under a
// dialog, not after the outcome. The screen may be gone after the call.
void GameScreenControls::RestartKey() {
    engine::Button* pause = btPause.get();
    if (replay || !onRestart || !pause || !Usable(pause->gameObject()) || !pause->IsInteractable())
        return;
    if (RetryKeys::Restart(world())) onRestart();
}

void GameScreenControls::LateUpdate() {
    InjectPointers();
}

void GameScreenControls::OnDisable() {
    left_.wanted = right_.wanted = false;
    Sync(btLeft.get(), left_);
    Sync(btRight.get(), right_);
}

void GameScreenControls::ReadReplay() {
    using K = ReplayEvent::Kind;
    const auto& events = replay->events;
    for (; next_ < events.size() && events[next_].step <= step_; ++next_) {
        switch (events[next_].kind) {
            case K::LeftDown:
                left_.wanted = true;
                break;
            case K::LeftUp:
                left_.wanted = false;
                break;
            case K::RightDown:
                right_.wanted = true;
                break;
            case K::RightUp:
                right_.wanted = false;
                break;
            case K::Jump:
                jumpWanted_ = true;
                break;
            default:
                break;  // pointer events go through the input system
        }
    }
}

void GameScreenControls::Sync(OnPointerListener* control, Held& held) {
    if (!control) return;
    bool press = held.wanted && Usable(control->gameObject());
    if (press == held.pressed) return;
    held.pressed = press;
    engine::PointerEventData e;
    e.pointerId = -2;
    if (press)
        control->OnPointerDown(e);
    else if (control->isDown())
        control->OnPointerUp(e);
}

void GameScreenControls::Jump() {
    if (!jumpWanted_) return;
    jumpWanted_ = false;
    OnPointerListener* jump = btJump.get();
    if (!jump || !Usable(jump->gameObject())) return;
    engine::PointerEventData e;
    e.pointerId = -2;
    jump->OnPointerDown(e);
    jump->OnPointerUp(e);
}

// Pointer events of step N go into the input system after step N - 1, so
// they are routed, through the camera as it stands then, before step N.
void GameScreenControls::InjectPointers() {
    if (!replay) return;
    nextPointer_ = ReplayPointers::Feed(world(), *replay, nextPointer_, step_ + 1);
}
