/*
 * Builds sequences from tweens, waits, callbacks and other sequences, steps the World through them
 * and compares the driven floats with the place each item has on the timeline. Further cases cover
 * who controls a nested tween, which items are refused, counted and endless loops, and playing
 * backwards. Most items are linear, so an expected value is simply the fraction of the item's
 * duration that has passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/log/Log.h"

namespace engine::testing {
namespace {

// Two more floats beside the fixture's, for items that run side by side.
class SequenceTiming : public TweenFixture {
  protected:
    // The tween keeps a reference to target, so target must live as long as the tween runs; the
    // fixture's own floats do.
    Tween To(float& target, float end, float duration) {
        return Tween::To(
                   world, [&target] { return target; }, [&target](float v) { target = v; }, end,
                   duration)
            .SetEase(Ease::Linear);
    }
    float a = 0, b = 0, c = 0;
};

TEST_F(SequenceTiming, AppendJoinIntervalAndInsertPlaceItemsOnTheTimeline) {
    std::vector<double> calls;
    auto s = Sequence::Create(world);
    // Append and AppendInterval place an item at the current end, Join starts one together with
    // the last appended item, and Insert takes an absolute time. The inserted tween ends at 0.5,
    // before the end at 0.75, so it does not lengthen the total.
    s.Append(To(a, 1, 0.5f))                 // 0 .. 0.5
        .Join(To(b, 1, 0.25f))               // 0 .. 0.25
        .AppendInterval(0.25f)               // 0.5 .. 0.75
        .Append(To(c, 1, 0.5f))              // 0.75 .. 1.25
        .Insert(0.25f, To(value, 1, 0.25f))  // 0.25 .. 0.5
        .AppendCallback([&] { calls.push_back(s.Elapsed()); });
    EXPECT_DOUBLE_EQ(s.Duration(), 1.25);

    Run(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    // The inserted item starts just now, at 0.25, so it has not moved yet.
    EXPECT_FLOAT_EQ(value, 0);
    Run(0.25);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(value, 1);
    Run(0.25);  // the wait
    EXPECT_FLOAT_EQ(c, 0);
    Run(0.25);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_TRUE(calls.empty());
    Run(0.25);
    EXPECT_FLOAT_EQ(c, 1);
    // The callback sits at the very end, after c's tween, and must still run before the sequence
    // is killed.
    EXPECT_EQ(calls, (std::vector<double>{1.25}));
    EXPECT_FALSE(s.IsActive());  // completed and killed
}

TEST_F(SequenceTiming, TimeLeftOverFromOneItemFlowsIntoTheNext) {
    auto s = Sequence::Create(world);
    s.Append(To(a, 1, 0.125f)).Append(To(b, 1, 0.5f));
    Run(0.25, 0.25);  // one frame crosses the end of the first item
    EXPECT_FLOAT_EQ(a, 1);
    // The first item uses 0.125 s of the frame; the other 0.125 s is a quarter of b's 0.5 s.
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(SequenceTiming, ToastShapedSequenceEndsAfterItsTotalTime) {
    // In, wait, out: the y goes -60 -> 0 -> 60 and the alpha 0 -> 1 -> 0.
    float y = 0, alpha = 1;
    bool done = false;
    auto s = Sequence::Create(world);
    s.Append(Tween::FromTo<float>(
                 world, [&](float v) { y = v; }, -60.0f, 0.0f, 0.25f))
        .Join(Tween::FromTo<float>(
            world, [&](float v) { alpha = v; }, 0.0f, 1.0f, 0.25f))
        .AppendInterval(1)
        .Append(Tween::To(
            world, [&] { return y; }, [&](float v) { y = v; }, 60.0f, 0.25f))
        .Join(Tween::Fade(
            world, [&] { return alpha; }, [&](float v) { alpha = v; }, 0, 0.25f))
        .SetUpdate(true)
        .OnComplete([&] { done = true; });
    // With scaled time stopped, the sequence advances only because SetUpdate(true) put it on
    // unscaled time.
    world.time().SetTimeScale(0);
    Run(0.25);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(alpha, 1.0f);
    // This stops at 1.375 of 1.5 s, halfway through the out part.
    Run(1.125);
    EXPECT_FALSE(done);
    Run(kDt);
    EXPECT_TRUE(done);
    EXPECT_EQ(y, 60.0f);
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(SequenceTiming, NestedTweensAreDrivenOnlyByTheSequence) {
    Tween inner = To(a, 1, 1);
    auto s = Sequence::Create(world);
    s.Append(inner);
    // Once appended, the tween ignores its own handle. Otherwise Complete would put a at 1 at
    // once, or Kill would leave the sequence without its item.
    inner.Pause();
    inner.Complete();
    inner.Kill();
    EXPECT_FLOAT_EQ(a, 0);
    Run(0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTiming, ItemsThatCannotJoinAreRefusedWithALogLine) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    Tween t = To(a, 1, 1);
    auto s1 = Sequence::Create(world);
    auto s2 = Sequence::Create(world);
    s1.Append(t);
    s2.Append(t);   // already in s1
    s1.Append(s1);  // itself
    Tween dead = To(b, 1, 1);
    dead.Kill();
    s1.Append(dead);
    s1.Append(Tween());
    // The sink writes into the local lines, so it has to be removed before the test returns.
    Log::RemoveSink(sink);
    // One line each for the tween already in s1, the sequence appended to itself, the killed tween
    // and the empty handle.
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_DOUBLE_EQ(s1.Duration(), 1);
    EXPECT_DOUBLE_EQ(s2.Duration(), 0);
}

TEST_F(SequenceTiming, NestedSequencePlaysInsideItsParentBothWays) {
    auto inner = Sequence::Create(world);
    inner.Append(To(a, 1, 0.25f)).Append(To(b, 1, 0.25f));
    auto outer = Sequence::Create(world);
    // Auto-kill is off because the sequence is played backwards after it has reached its end, when
    // it would otherwise be gone.
    outer.AppendInterval(0.25f).Append(inner).Append(To(c, 1, 0.5f)).SetAutoKill(false);
    EXPECT_DOUBLE_EQ(outer.Duration(), 1.25);
    Run(0.625);
    // The inner sequence lies at 0.25 to 0.75, so at 0.625 it is 0.375 s in: a is done and b is
    // 0.125 s into its 0.25 s.
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0);
    Run(0.625);
    EXPECT_FLOAT_EQ(c, 1);
    outer.PlayBackwards();
    Run(0.75);  // back to 0.5: c at its start, b back at its start, a done
    EXPECT_FLOAT_EQ(c, 0);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(a, 1);
    Run(0.5);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(outer.IsPlaying());
}

// At 0.625 s the second leg is 0.125 s in, a quarter of the way: Restart reads 0.25, and Yoyo,
// running back from 1, reads 0.75. At 1.125 s the third leg is as far in and goes forwards for
// both types, so both read 0.25.
struct LoopCase {
    const char* name;
    LoopType type;
    float at0625, at1125;  // value of a 0 -> 1 item of 0.5 s, looped
};

class SequenceLoops : public SequenceTiming, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SequenceLoops, CountedLoopsCompleteOnceAtTheEnd) {
    int completed = 0;
    auto t = To(value, 1, 0.5f).SetLoops(3, GetParam().type).OnComplete([&] { ++completed; });
    Run(0.625);
    EXPECT_FLOAT_EQ(value, GetParam().at0625);
    Run(0.5);
    EXPECT_FLOAT_EQ(value, GetParam().at1125);
    EXPECT_EQ(completed, 0);
    // This brings the time to 1.5 s, the end of the third loop.
    Run(0.375);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(value, 1);  // an odd number of yoyo legs ends at the end too
    EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Types, SequenceLoops,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 0.25f, 0.25f},
                                           LoopCase{"Yoyo", LoopType::Yoyo, 0.75f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTiming, EndlessRestartingSequenceGoesThereAndBackForever) {
    // The loop-move platform: to the target, back home, again from the start.
    value = 0;
    int completed = 0;
    auto s = Sequence::Create(world);
    s.Append(To(value, 4, 0.5f)).Append(To(value, 0, 0.5f)).SetLoops(-1).OnComplete([&] {
        ++completed;
    });
    // Twenty passes would show a start value taken wrongly on a later pass, or an error that adds
    // up from loop to loop.
    for (int loop = 0; loop < 20; ++loop) {
        Run(0.25);
        EXPECT_FLOAT_EQ(value, 2) << loop;
        Run(0.25);
        EXPECT_FLOAT_EQ(value, 4) << loop;
        Run(0.5);
        EXPECT_FLOAT_EQ(value, 0) << loop;
    }
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(s.IsPlaying());
    s.Complete();  // endless: there is no end to jump to
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTiming, CallbacksFireOncePerPassIncludingAtTimeZero) {
    std::vector<int> calls;
    auto s = Sequence::Create(world);
    s.AppendCallback([&] { calls.push_back(0); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back(1); })
        .SetLoops(2);
    Run(1);
    // The end callback of the first pass and the start callback of the second both fall at 0.5 s;
    // the end one has to come first.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 0, 1}));
}

}  // namespace
}  // namespace engine::testing
