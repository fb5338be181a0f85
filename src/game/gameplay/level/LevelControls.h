#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/gameplay/DeviceControls.h"

class PlayerController;
class Replay;

// Drives the character the way the game screen's left, right and jump
// buttons do: while a direction is held, OnInputMove(-1 / +1) every fixed
// step, OnInputMove(0) once when released, OnInputJump() on a press. Its
// input comes from the keyboard and gamepads (arrows or A / D, space, W or
// up; the d-pad or left stick and the south button), or from a replay.
//
// Put it on an object made before the level's, so its fixed step runs
// before the character's: a control pressed is seen in the same step.
class LevelControls : public engine::Component {
  public:
    engine::Ref<PlayerController> player;
    // When set, the inputs come from here and the keyboard is ignored.
    const Replay* replay = nullptr;
    // When set (and not replaying), the keyboard's inputs are written here.
    Replay* record = nullptr;
    // The level may take a control away (SetJumpActive, SetMoveLeftActive,
    // SetMoveRightActive); like a hidden button, it then does nothing, and a
    // direction held while it goes lets go. Recordings keep the raw inputs.
    bool jumpActive = true, leftActive = true, rightActive = true;

    // Fixed steps run so far; the step in progress during FixedUpdate.
    uint64_t step() const { return step_; }
    bool leftHeld() const { return left_; }
    bool rightHeld() const { return right_; }

    void FixedUpdate() override;

  private:
    void ReadReplay(bool& left, bool& right, bool& jump);

    uint64_t step_ = 0;
    size_t next_ = 0;  // next replay event
    bool left_ = false, right_ = false;
    bool movedLeft_ = false, movedRight_ = false;  // what the character was given
    DeviceControls devices_;
};
