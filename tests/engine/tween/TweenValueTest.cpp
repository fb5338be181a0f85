/*
 * Checks the values tweens write: where the start value comes from, how delay and leftover time
 * are spent, how integers, vectors and opacities are interpolated, and which clock is followed.
 * The tests mostly use linear easing and frames of 0.125 s, so that expected values can be worked
 * out by hand from elapsed time over duration.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace engine::testing {
namespace {

using TweenValue = TweenFixture;

TEST_F(TweenValue, StartValueIsReadWhenTheTweenBeginsNotWhenMade) {
    value = 0;
    ToValue(10, 1).SetDelay(0.25f);
    value = 2;  // changed after creation, still inside the delay
    Run(kDt);
    EXPECT_FLOAT_EQ(value, 2);
    value = 4;  // the frame that ends the delay reads it
    Run(kDt);
    EXPECT_FLOAT_EQ(value, 4);
    Run(0.5);
    // Delay ended exactly at 0.25, so 0.5 s of play: halfway from 4 to 10.
    EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(TweenValue, TimeLeftOverFromTheDelayPlaysTheTween) {
    // The first 0.125 s frame uses 0.1 s for the delay and plays the other 0.025 s; the second
    // adds 0.125 s, giving 0.15.
    ToValue(1, 1).SetDelay(0.1f);
    Run(0.25);
    EXPECT_NEAR(value, 0.15f, 1e-5);
}

TEST_F(TweenValue, FromToIgnoresTheCurrentValue) {
    value = 100;
    Tween::FromTo<float>(world, Set(), 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenValue, IntegerCountsRoundToTheNearestWholeNumber) {
    int count = 0;
    std::vector<int> seen;
    Tween::To(
        world, [&] { return count; }, [&](int v) { count = v, seen.push_back(v); }, 10, 1.0f)
        .SetEase(Ease::Linear);
    Run(1);
    // Each frame adds 1.25, and halves go up: 2.5 gives 3 and 7.5 gives 8, which is why 2 and 7
    // are absent.
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 5, 6, 8, 9, 10}));  // 1.25, 2.5, 3.75, ...
}

TEST_F(TweenValue, VectorsMoveComponentWise) {
    Vec2 v{0, 0};
    Tween::To(
        world, [&] { return v; }, [&](Vec2 x) { v = x; }, Vec2{4, -8}, 1.0f)
        .SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_EQ(v, (Vec2{1, -2}));
}

TEST_F(TweenValue, FadeKeepsOpacityWithinZeroAndOne) {
    value = 0.5f;
    float highest = 0;
    // OutBack overshoots its end value, so without clamping highest would pass 1.
    Tween::Fade(world, Get(), Set(), 1.0f, 1.0f).SetEase(Ease::OutBack).OnUpdate([&] {
        highest = std::max(highest, value);
    });
    Run(1);
    EXPECT_EQ(highest, 1.0f);
    Tween::Fade(world, Get(), Set(), -3.0f, 0.25f);
    Run(0.25);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenValue, TransformShortcutsMoveInWorldAndLocalSpaceAndScale) {
    GameObject* parent = world.CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0});
    GameObject* child = world.CreateObject("child", parent);
    // The child starts at world (10, 0) through its parent, so halfway to (20, 4) is (15, 2).
    // Scale goes from 1 to 3 and is 2 by then.
    DOMove(child->transform(), {20, 4}, 1).SetEase(Ease::Linear);
    DOScale(child->transform(), 3, 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_EQ(child->transform().position(), (Vec3{15, 2}));
    EXPECT_EQ(child->transform().localScale(), (Vec3{2, 2, 2}));
    // DOMove is still running and ends in the same frame, at local (10, 4). The expected (0, 0)
    // requires the write of this later tween to stand.
    DOLocalMove(child->transform(), {0, 0}, 0.5f).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_EQ(child->transform().localPosition(), (Vec3{0, 0}));
}

TEST_F(TweenValue, ScaledTweenStopsAtTimeScaleZeroUnscaledRunsOn) {
    float scaledValue = 0, unscaledValue = 0;
    Tween::To(
        world, [&] { return scaledValue; }, [&](float v) { scaledValue = v; }, 1.0f, 0.5f);
    bool unscaledDone = false;
    Tween::To(
        world, [&] { return unscaledValue; }, [&](float v) { unscaledValue = v; }, 1.0f, 0.5f)
        .SetUpdate(true)
        .OnComplete([&] { unscaledDone = true; });
    world.time().SetTimeScale(0);
    Run(1);
    EXPECT_EQ(scaledValue, 0.0f);
    EXPECT_EQ(unscaledValue, 1.0f);
    EXPECT_TRUE(unscaledDone);
    world.time().SetTimeScale(1);
    // The full 0.5 s duration is played here, so the end value holds whatever the default easing
    // is.
    Run(0.5);
    EXPECT_EQ(scaledValue, 1.0f);
}

TEST_F(TweenValue, ZeroDurationLandsOnTheEndInTheFirstFrame) {
    int completed = 0;
    ToValue(3, 0).OnComplete([&] { ++completed; });
    Run(kDt);
    // One frame is enough to write the end value and complete, and completion is reported once.
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace engine::testing
