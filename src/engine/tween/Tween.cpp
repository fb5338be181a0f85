/*
 * Builds an opacity tween by clamping both the end value and each write.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {

Tween Tween::Fade(World& world, std::function<float()> getter, std::function<void(float)> setter,
                  float end, float duration) {
    // std::clamp would let NaN through.
    auto clamp01 = [](float a) { return std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f; };
    std::function<void(float)> write;
    // An empty setter stays empty; wrapped, it would look callable and throw when called.
    if (setter) write = [setter = std::move(setter), clamp01](float a) { setter(clamp01(a)); };
    return To<float>(world, std::move(getter), std::move(write), clamp01(end), duration);
}

}  // namespace engine
