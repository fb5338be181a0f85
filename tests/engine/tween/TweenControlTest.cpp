/*
 * Steers running tweens and sequences through their handles: pausing, reversing, completing,
 * killing, and calling handles that are empty or whose World is gone. Each case steps the World,
 * gives an order and checks the value reached, the callbacks run and whether the tween is still
 * active or playing.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace engine::testing {
namespace {

using TweenControl = TweenFixture;

TEST_F(TweenControl, PausedSequencePlaysForwardsAndBackwardsFromWhereItIs) {
    // The timed trigger platform: built paused, kept after completing.
    GameObject* platform = world.CreateObject("platform");
    auto s = Sequence::Create(world);
    s.Append(DOMove(platform->transform(), {8, 0}, 1).SetEase(Ease::Linear))
        .SetAutoKill(false)
        .Pause();
    Run(0.5);
    EXPECT_EQ(platform->transform().position(), (Vec3{0, 0}));
    platform->transform().SetPosition({4, 0});  // the move starts from here when first played

    s.PlayForward();
    Run(0.5);
    // Half of the one-second move from 4 to 8 gives 6; a start value read when the tween was built
    // would have given 4.
    EXPECT_EQ(platform->transform().position(), (Vec3{6, 0}));
    s.PlayBackwards();
    Run(0.25);
    EXPECT_EQ(platform->transform().position(), (Vec3{5, 0}));
    Run(0.5);  // reaches the start and stops there
    EXPECT_EQ(platform->transform().position(), (Vec3{4, 0}));
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsActive());

    s.PlayForward();
    // More time than is left: the move must stop at 8 and not overshoot.
    Run(1.5);
    EXPECT_EQ(platform->transform().position(), (Vec3{8, 0}));
    EXPECT_TRUE(s.IsComplete());
    EXPECT_TRUE(s.IsActive());  // auto-kill off
    s.PlayBackwards();
    Run(0.25);
    EXPECT_EQ(platform->transform().position(), (Vec3{7, 0}));
}

TEST_F(TweenControl, BackwardsAcrossLoopsRetracesThePath) {
    auto t = ToValue(1, 0.5f).SetLoops(2, LoopType::Restart).SetAutoKill(false);
    Run(0.625);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.PlayBackwards();
    // The tween is 0.125 s into its second loop, so 0.25 s backwards crosses the loop border to
    // 0.375 s of the first, which is 0.75. The next 0.5 s exceeds what is left, and it stops at 0.
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(t.IsPlaying());
}

// The complete flag matters only when kill is set. A plain kill at 0.25 s leaves the value where
// it was, a quarter of 8.
struct EndCase {
    const char* name;
    bool kill, complete;
    float value;
    int completions;
};

class TweenEnd : public TweenFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEnd, CompleteAndKillDecideTheValueAndTheCallback) {
    const EndCase& c = GetParam();
    int completed = 0;
    auto t = ToValue(8, 1).OnComplete([&] { ++completed; });
    Run(0.25);
    if (c.kill)
        t.Kill(c.complete);
    else
        t.Complete();
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_EQ(completed, c.completions);
    EXPECT_FALSE(t.IsActive());
    // A tween that had survived would finish within this second and change the value or the count.
    Run(1);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_EQ(completed, c.completions);
    t.Complete();  // a dead tween ignores everything
    t.PlayForward();
    EXPECT_EQ(completed, c.completions);
}

INSTANTIATE_TEST_SUITE_P(Ends, TweenEnd,
                         ::testing::Values(EndCase{"Complete", false, false, 8, 1},
                                           EndCase{"KillCompleting", true, true, 8, 1},
                                           EndCase{"KillOnly", true, false, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenControl, CompleteSkipsSequenceCallbacksUnlessAsked) {
    for (bool withCallbacks : {false, true}) {
        int inner = 0, done = 0;
        auto s = Sequence::Create(world);
        s.AppendInterval(1).AppendCallback([&] { ++inner; }).Append(ToValue(5, 1));
        s.OnComplete([&] { ++done; });
        Run(0.25);
        // The jump from 0.25 s to the end passes the callback placed at 1 s; OnComplete runs
        // either way.
        s.Complete(withCallbacks);
        EXPECT_EQ(inner, withCallbacks ? 1 : 0);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(value, 5);
        // Without this reset the second round would start at 5, and its check of the end value
        // would prove nothing.
        value = 0;
    }
}

TEST_F(TweenControl, EmptyAndDeadHandlesAreSafeToCall) {
    Tween empty;
    empty.SetEase(Ease::OutBack).SetDelay(1).Play().PlayBackwards().Complete();
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0);

    Tween t;
    {
        World other;
        float v = 0;
        // The handle is kept outside the block, so it outlives both the World that runs the tween
        // and the float its functions refer to.
        t = Tween::To(
            other, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    }
    // The world and the captured float are gone; nothing may run.
    t.Complete();
    t.Restart();
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine::testing
