#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

class Object;

// The calls shared by Tween and Sequence handles. An empty handle, or one
// whose tween was killed, accepts every call and does nothing.
template <class Self>
class TweenControls {
  public:
    Self& SetEase(Ease ease, float amplitude = kDefaultOvershoot, float period = 0) {
        if (core_) core_->SetEase(ease, amplitude, period);
        return self();
    }
    Self& SetDelay(float seconds) {
        if (core_) core_->SetDelay(seconds);
        return self();
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (core_) core_->SetLoops(loops, type);
        return self();
    }
    // true: runs on unscaled time, so it goes on while the game is paused.
    Self& SetUpdate(bool unscaled) {
        if (core_) core_->SetUnscaled(unscaled);
        return self();
    }
    Self& SetAutoKill(bool autoKill) {
        if (core_) core_->SetAutoKill(autoKill);
        return self();
    }
    Self& SetLink(const Object& owner) {
        if (core_) core_->SetLink(owner);
        return self();
    }
    Self& SetTarget(const Object& target) {
        if (core_) core_->SetTarget(target);
        return self();
    }
    Self& OnUpdate(std::function<void()> fn) {
        if (core_) core_->SetOnUpdate(std::move(fn));
        return self();
    }
    Self& OnComplete(std::function<void()> fn) {
        if (core_) core_->SetOnComplete(std::move(fn));
        return self();
    }

    Self& Play() {
        if (core_) core_->Play();
        return self();
    }
    Self& Pause() {
        if (core_) core_->Pause();
        return self();
    }
    Self& PlayForward() {
        if (core_) core_->PlayForward();
        return self();
    }
    Self& PlayBackwards() {
        if (core_) core_->PlayBackwards();
        return self();
    }
    Self& Restart() {
        if (core_) core_->Restart();
        return self();
    }
    void Complete(bool withCallbacks = false) {
        if (core_) core_->Complete(withCallbacks);
    }
    void Kill(bool complete = false) {
        if (core_) core_->Kill(complete);
    }

    bool IsActive() const { return core_ && core_->IsActive(); }
    bool IsPlaying() const { return core_ && core_->IsPlaying(); }
    bool IsComplete() const { return core_ && core_->IsComplete(); }
    bool IsBackwards() const { return core_ && core_->IsBackwards(); }
    // Seconds played (delay excluded); with includeLoops false, within the loop.
    double Elapsed(bool includeLoops = true) const {
        return core_ ? core_->Elapsed(includeLoops) : 0;
    }
    // Seconds of all loops (infinite when endless), or of one loop.
    double Duration(bool includeLoops = true) const {
        return core_ ? core_->Duration(includeLoops) : 0;
    }
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<TweenCore>& core() const { return core_; }

  protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    Self& self() { return static_cast<Self&>(*this); }

    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
