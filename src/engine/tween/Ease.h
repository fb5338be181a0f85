#pragma once

namespace engine {

// Ease curves with the usual tweening-library meanings. Default stands for the
// library's own choice (OutQuad), used wherever a tween names no ease.
enum class Ease {
    Default,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutElastic,
};

enum class LoopType { Restart, Yoyo };

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the Back eases and amplitude of the Elastic ones.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased fraction for a fraction t (0..1) of a tween of `duration` seconds.
// Elastic takes its period in seconds (0: 0.3 of the duration) and treats an
// amplitude under 1 as 1; Back takes `amplitude` as its overshoot.
float EvaluateEase(Ease ease, float t, float duration, float amplitude = kDefaultOvershoot,
                   float period = 0);

}  // namespace engine
