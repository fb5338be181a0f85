/*
 * Drives World timers with fixed frame steps and checks in which frame, in which order and whether
 * each callback runs. The cases cover the scaled and unscaled clocks, the ways a timer is
 * cancelled (by its handle, its owner's deletion or another timer) and timers made inside a
 * callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// An eighth of a second is exact in binary, so two frames make 0.25 without rounding and the
// expected frame numbers hold.
constexpr double kDt = 0.125;

// At half speed a frame adds 0.0625 s to the scaled clock, so the 0.25 s delay is reached on frame
// 4 instead of frame 2.
struct ClockCase {
    const char* name;
    TimeKind kind;
    float timeScale;
    int firesOnFrame;  // 0: not within the eight frames
};

class TimerClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TimerClock, FiresWhenItsOwnClockHasRunTheDelay) {
    const ClockCase& c = GetParam();
    World world;
    world.time().SetTimeScale(c.timeScale);
    int firedOn = 0;
    int frame = 0;
    world.timers().After(
        0.25, [&] { firedOn = frame; }, c.kind);
    // The callback captures this loop counter by reference and so records the frame it fires in.
    for (frame = 1; frame <= 8; ++frame) world.Frame(kDt);
    EXPECT_EQ(firedOn, c.firesOnFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, TimerClock,
    ::testing::Values(ClockCase{"Scaled", TimeKind::Scaled, 1, 2},
                      ClockCase{"ScaledAtHalfSpeed", TimeKind::Scaled, 0.5f, 4},
                      ClockCase{"ScaledStoppedByTimeScaleZero", TimeKind::Scaled, 0, 0},
                      ClockCase{"UnscaledUnderTimeScaleZero", TimeKind::Unscaled, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Timers, DisposedHandleNeverFires) {
    World world;
    int fired = 0;
    TimerHandle h = world.timers().After(0.25, [&] { ++fired; });
    // Adding 10 rather than 1 lets the final sum show which of the two timers ran.
    TimerHandle kept = world.timers().After(0.25, [&] { fired += 10; });
    EXPECT_TRUE(h.Active());
    world.Frame(kDt);
    h.Dispose();
    h.Dispose();  // twice is fine
    EXPECT_FALSE(h.Active());
    for (int i = 0; i < 4; ++i) world.Frame(kDt);
    EXPECT_EQ(fired, 10);
    EXPECT_FALSE(kept.Active());  // a fired timer is no longer active
    EXPECT_EQ(world.timers().Count(), 0u);
}

class Owner : public Component {};

TEST(Timers, TimerBoundToADeletedComponentNeverFires) {
    World world;
    GameObject* obj = world.CreateObject("spring");
    Owner* owner = obj->AddComponent<Owner>();
    bool fired = false;
    TimerHandle h = world.timers().After(
        0.5, [&] { fired = true; }, TimeKind::Scaled, owner);
    world.Frame(kDt);
    // Only 0.125 s of the 0.5 s has passed here; the eight frames below run well beyond the rest.
    world.Destroy(obj);
    for (int i = 0; i < 8; ++i) world.Frame(kDt);
    EXPECT_FALSE(fired);
    EXPECT_EQ(world.timers().Count(), 0u);
}

TEST(Timers, EarlierTimerCancellingALaterOneInTheSameFrameStopsIt) {
    World world;
    std::vector<int> order;
    TimerHandle second;
    world.timers().After(0.1, [&] {
        order.push_back(1);
        second.Dispose();
    });
    // Both 0.1 and 0.11 fall due within the single 0.125 s frame, so the cancelling happens while
    // the second is already due.
    second = world.timers().After(0.11, [&] { order.push_back(2); });
    world.timers().After(0.05, [&] { order.push_back(0); });
    world.Frame(kDt);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));  // earliest first, the cancelled one skipped
}

TEST(Timers, TimersMadeInsideACallbackWaitForTheNextFrame) {
    World world;
    std::vector<uint64_t> frames;
    std::function<void()> chain = [&] {
        frames.push_back(world.time().frameCount());
        if (frames.size() < 3) world.timers().After(0, chain);
    };
    world.timers().After(0, chain);
    for (int i = 0; i < 5; ++i) world.Frame(kDt);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

}  // namespace
}  // namespace engine
