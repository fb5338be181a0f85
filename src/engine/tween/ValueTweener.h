#pragma once
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

#include "engine/scene/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, int> ||
    std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>;

inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Counts land on whole numbers, rounded to the nearest.
inline int TweenLerp(int a, int b, float t) {
    return int(std::lround(double(a) + (double(b) - double(a)) * double(t)));
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// A tween of one value through a getter and a setter. The start value is read
// when the tween first runs (after its delay), unless one was given.
template <TweenValue T>
class ValueTweener final : public TweenCore {
  public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                 std::optional<T> start = std::nullopt)
        : TweenCore(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end),
          fixedStart_(start) {}

    void Release() override {
        TweenCore::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

  protected:
    void RenderCycle(double, double to, bool, bool) override {
        if (!TargetAlive() || !setter_) return;
        if (!started_) {
            started_ = true;
            start_ = fixedStart_ ? *fixedStart_ : (getter_ ? getter_() : end_);
        }
        float t = cycle_ > 0 ? float(to / cycle_) : 1.0f;
        setter_(
            TweenLerp(start_, end_, EvaluateEase(ease_, t, float(cycle_), amplitude_, period_)));
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_;
    std::optional<T> fixedStart_;
    T start_{};
    bool started_ = false;
};

}  // namespace engine
