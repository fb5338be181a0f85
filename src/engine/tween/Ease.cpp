/*
 * Turns a tween's linear fraction into an eased one with closed formulas. EvaluateEase resolves
 * Default first and then picks one curve. The Back and Elastic curves may leave 0..1 on the way,
 * so a caller that needs a bounded value must clamp it.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2 * kPi;

float OutElastic(float t, float duration, float amplitude, float period) {
    // Pins both ends: at t = 1 the formula may still be off by about amplitude / 1024.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (period <= 0) period = duration * 0.3f;
    // Only a duration of zero or less gets here; the sine below would divide by that period.
    if (period <= 0) return 1;
    float s;
    // s shifts the wave so that the curve starts at 0: the sine is then -1 / amplitude. Below 1,
    // asin would get an argument above 1 and give NaN.
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        s = period / kTwoPi * std::asin(1 / amplitude);
    }
    return amplitude * std::pow(2.0f, -10 * t) * std::sin((t * duration - s) * kTwoPi / period) + 1;
}
}  // namespace

float EvaluateEase(Ease ease, float t, float duration, float amplitude, float period) {
    if (ease == Ease::Default) ease = kDefaultEase;
    switch (ease) {
        case Ease::Default:
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // Both halves meet at 0.5 when t = 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InBack:
            return t * t * ((amplitude + 1) * t - amplitude);
        case Ease::OutBack: {
            float u = t - 1;
            // Overshoots before settling: t = 0.5 with the default amplitude gives about 1.088.
            return u * u * ((amplitude + 1) * u + amplitude) + 1;
        }
        case Ease::OutElastic:
            return OutElastic(t, duration, amplitude, period);
    }
    return t;
}

}  // namespace engine
