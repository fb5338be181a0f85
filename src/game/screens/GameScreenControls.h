#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/gameplay/DeviceControls.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class OnPointerListener;
class Replay;

// Lets the keyboard and gamepads (or a replay) work the game screen's
// on-screen controls: arrows or A / D, the d-pad or the left stick hold left
// and right; space, W, up or the pad's A press jump; the back key taps pause;
// R or the pad's Back restarts.
// They press the same listeners a finger does, so a hidden control, a covered
// screen or a blocked UI is out of reach of every input.
//
// Sits on the panel's root ahead of the controls' own objects: its fixed
// step runs before theirs, so a key pressed is seen by the next physics step
// of the same frame.
class GameScreenControls : public engine::Component {
  public:
    engine::Ref<OnPointerListener> btLeft;
    engine::Ref<OnPointerListener> btRight;
    engine::Ref<OnPointerListener> btJump;
    engine::Ref<engine::Button> btPause;
    // R or the pad's Back while the screen takes input; not with a replay.
    std::function<void()> onRestart;

    // When set, the controls follow it (steps counted from this component's
    // first physics step) and the devices are ignored. Not owned.
    const Replay* replay = nullptr;

    // A control a finger could press now: shown, and under no group that
    // keeps the pointer out.
    static bool Usable(const engine::GameObject* control);

    uint64_t step() const { return step_; }

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Held {
        bool wanted = false;   // the device (or replay) holds it
        bool pressed = false;  // this component pressed the listener
    };
    void ReadReplay();
    void Sync(OnPointerListener* control, Held& held);
    void Jump();
    void InjectPointers();
    void RestartKey();

    Held left_, right_;
    uint64_t step_ = 0;
    DeviceControls devices_;
    bool jumpWanted_ = false;
    size_t next_ = 0, nextPointer_ = 0;
};
