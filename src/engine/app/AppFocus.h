#pragma once
#include "engine/scene/World.h"

namespace engine {

// Whether the application is in the foreground. A phone app in the
// background is frozen, and so is ours when its window loses the focus or is
// minimised: the host runs no frames, so game time, timers, tweens and the
// level stand still; every sound is held where it is; held pointers and keys
// are let go, as a phone cancels its touches. Nothing in the game is told, so
// nothing is reported, and the first frame after the return goes on where
// the game stood.
class AppFocus : public FrameSystem {
  public:
    explicit AppFocus(World& world) : world_(world) {}

    // From the host's window events; repeats change nothing.
    void SetFocused(bool focused);
    void SetMinimized(bool minimized);

    bool focused() const { return focused_; }
    bool minimized() const { return minimized_; }
    bool inBackground() const { return !focused_ || minimized_; }

  private:
    void Apply(bool wasInBackground);
    void ReleaseInput();

    World& world_;
    bool focused_ = true;
    bool minimized_ = false;
};

}  // namespace engine
