/*
 * Samples each listed ease both through a running tween and by calling EvaluateEase directly. The
 * table gives the expected values at a quarter, half and three quarters of a one-second tween, and
 * the direct calls cover durations other than one second and the two ends of the curves.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"

namespace engine::testing {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float amplitude, period;
    float at25, at50, at75;  // value of a 0 -> 1 tween of 1 s at those times
};

// The quadratic rows can be checked by hand: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
const EaseCase kEaseCases[] = {
    {"Linear", Ease::Linear, kDefaultOvershoot, 0, 0.25f, 0.5f, 0.75f},
    {"DefaultIsOutQuad", Ease::Default, kDefaultOvershoot, 0, 0.4375f, 0.75f, 0.9375f},
    {"InQuad", Ease::InQuad, kDefaultOvershoot, 0, 0.0625f, 0.25f, 0.5625f},
    {"OutQuad", Ease::OutQuad, kDefaultOvershoot, 0, 0.4375f, 0.75f, 0.9375f},
    {"InOutQuad", Ease::InOutQuad, kDefaultOvershoot, 0, 0.125f, 0.5f, 0.875f},
    {"OutCubic", Ease::OutCubic, kDefaultOvershoot, 0, 0.578125f, 0.875f, 0.984375f},
    {"InOutSine", Ease::InOutSine, kDefaultOvershoot, 0, 0.1464466f, 0.5f, 0.8535534f},
    {"OutBack", Ease::OutBack, kDefaultOvershoot, 0, 0.8174097f, 1.0876975f, 1.0641366f},
    {"OutElasticDefaults", Ease::OutElastic, kDefaultOvershoot, 0, 0.7008444f, 0.9783663f,
     1.0055243f},
    // Amplitude under 1 counts as 1; the period is in seconds.
    {"OutElasticAmplitude0Period06", Ease::OutElastic, 0, 0.6f, 1.1530931f, 0.984375f, 1.0f},
};

class EaseInTween : public TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseInTween, ValuesAtPointsInTimeAndExactEnd) {
    const EaseCase& c = GetParam();
    int completed = 0;
    Tween::To(world, Get(), Set(), 1.0f, 1.0f)
        .SetEase(c.ease, c.amplitude, c.period)
        .OnComplete([&] { ++completed; });
    // Each Run continues from the one before, so the samples fall at 0.25, 0.5, 0.75 and 1 s.
    Run(0.25);
    EXPECT_NEAR(value, c.at25, 1e-5);
    Run(0.25);
    EXPECT_NEAR(value, c.at50, 1e-5);
    Run(0.25);
    EXPECT_NEAR(value, c.at75, 1e-5);
    Run(0.25);
    // The end is compared exactly, without the tolerance used above: a finished tween must leave
    // the target value itself, not a rounded curve result.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseInTween, ::testing::ValuesIn(kEaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ease, ElasticPeriodIsInSecondsOfTheTween) {
    // The dialog entrance: 0.6 s, amplitude 0, period 0.6 s.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.125f, 0.6f, 0, 0.6f), 0.7026982f, 1e-5);
    // Half of 0.6 s is 0.3 s. Less a quarter period of 0.15 s, that is a quarter turn of the sine,
    // whose value is 1, so the result is 1 + 2^-5 = 1.03125.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 0.6f, 0, 0.6f), 1.03125f, 1e-5);
    // Same fraction, other duration: a different curve.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 1.0f, 0, 0.6f), 0.984375f, 1e-5);
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The list is written out by hand, so a new Ease value is tested here only once it is added.
    for (Ease e : {Ease::Default, Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                   Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine,
                   Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::OutElastic}) {
        EXPECT_NEAR(EvaluateEase(e, 0, 1), 0, 1e-6) << int(e);
        EXPECT_NEAR(EvaluateEase(e, 1, 1), 1, 1e-6) << int(e);
    }
}

}  // namespace
}  // namespace engine::testing
