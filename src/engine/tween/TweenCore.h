#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class SequenceCore;

// The shared state of one tween or sequence. Time is a position on the
// tween's own timeline (0 .. loops x cycle, delay excluded); every move of
// the position goes through Goto, so forwards, backwards, loops, complete and
// nesting in a sequence all share one path. Handles (Tween, Sequence) hold it
// shared; the TweenSystem advances the top-level ones.
class TweenCore {
  public:
    explicit TweenCore(double cycle) : cycle_(cycle > 0 ? cycle : 0) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);  // -1: endless
    void SetEase(Ease ease, float amplitude, float period);
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    // The tween dies, without completing, once the owner is deleted.
    void SetLink(const Object& owner);
    // The object written to; a tween whose target is gone stops writing and dies.
    void SetTarget(const Object& target);
    void SetOnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); }
    void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    // Control. No-ops once killed, and on tweens nested in a sequence.
    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    void Restart();
    // Jumps to the end and runs the on-complete. Callbacks inside a sequence
    // that are jumped over run only when asked. Endless loops have no end.
    void Complete(bool withCallbacks = false);
    void Kill(bool complete = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_; }
    bool IsComplete() const { return complete_; }
    bool IsBackwards() const { return backwards_; }
    bool IsNested() const { return parent_ != nullptr; }
    bool unscaled() const { return unscaled_; }
    double Elapsed(bool includeLoops) const;
    double Duration(bool includeLoops) const;

    // Called by the TweenSystem once per frame.
    void Advance(float dt);
    bool BoundTo(const Object& o) const;
    bool LinkExpired() const;
    // Drops the closures (which may hold on to what they capture) once the
    // tween is dead and out of every walk.
    virtual void Release();

  protected:
    friend class SequenceCore;

    double FullDuration() const;  // infinite for endless loops
    // Shows the tween at `to` seconds into one cycle, moving from `from`.
    // `inclusive` also counts what sits exactly at `from`; `fire` allows the
    // callbacks of nested items.
    virtual void RenderCycle(double from, double to, bool inclusive, bool fire) = 0;
    // Whether a render may write to the target.
    bool TargetAlive() const { return !targeted_ || !target_.expired(); }
    bool Aborted(uint32_t gen) const { return gen != gen_ || killed_; }

    double cycle_;
    Ease ease_ = Ease::Default;
    float amplitude_ = kDefaultOvershoot, period_ = 0;
    uint32_t gen_ = 0;  // bumped by every Goto, so a callback's jump stops the outer one
    bool killed_ = false;
    SequenceCore* parent_ = nullptr;

  private:
    void Goto(double to, bool fire, bool sweep = false);
    // Used by the owning sequence: `local` counts from the item's start,
    // delay included.
    void GotoNested(double local, bool fire);
    void Segment(int64_t loop, double from, double to, bool inclusive, bool fire);

    double delay_ = 0, delayElapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    double position_ = 0;
    int64_t loop_ = 0;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool backwards_ = false;
    bool complete_ = false;
    bool rendered_ = false;
    bool linked_ = false, targeted_ = false;
    std::weak_ptr<void> link_, target_;
    const void* linkPtr_ = nullptr;
    const void* targetPtr_ = nullptr;
    std::function<void()> onUpdate_, onComplete_;
};

}  // namespace engine
