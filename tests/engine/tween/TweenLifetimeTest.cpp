/*
 * Checks when tweens stop and leave the system: when a linked object is destroyed, when they are
 * killed by owner or from a callback, and when they finish. Each test builds tweens on the
 * fixture's world, steps it with Run in 0.125 s frames, and then reads handles, counters or the
 * written value. Handles stay in locals so that a tween can be queried after it has ended.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace engine::testing {
namespace {

class Widget : public Component {
  public:
    int shown = 0;
};

using TweenLifetime = TweenFixture;

TEST_F(TweenLifetime, TweenLinkedToADestroyedOwnerDiesWithoutCompleting) {
    GameObject* obj = world.CreateObject("counter");
    Widget* w = obj->AddComponent<Widget>();
    bool completed = false;
    // Once dead is set the setter only counts and leaves w alone, because w then points to a
    // deleted component.
    int writesAfterDeath = 0;
    bool dead = false;
    auto t = Tween::To(
                 world, [w] { return w->shown; },
                 [w, &dead, &writesAfterDeath](int v) {
                     if (dead)
                         ++writesAfterDeath;
                     else
                         w->shown = v;
                 },
                 6, 1.0f)
                 .SetLink(*w)
                 .OnComplete([&] { completed = true; });
    Run(kDt);
    world.Destroy(obj);
    Run(kDt);  // deleted at the end of this frame
    dead = true;
    Run(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(writesAfterDeath, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifetime, TransformTweenStopsWhenItsObjectIsDeleted) {
    GameObject* obj = world.CreateObject("mover");
    bool completed = false;
    auto s = Sequence::Create(world);
    // The sequence lasts 1 s and the runs below add up to 1.625 s, so its own completion falls
    // inside the test.
    s.Append(DOMove(obj->transform(), {1, 1}, 1)).OnComplete([&] { completed = true; });
    auto t = DOScale(obj->transform(), 2, 1);
    Run(kDt);
    world.Destroy(obj);
    Run(1.5);  // would crash writing to the freed transform
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(completed);  // the sequence itself is not bound to the object
}

TEST_F(TweenLifetime, KillAllOfAnOwnerLeavesOtherTweensRunning) {
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    auto ta = ToValue(1, 1).SetLink(*a);
    auto tb = DOMove(b->transform(), {1, 0}, 1);
    auto tMove = DOMove(a->transform(), {1, 0}, 1);
    // No frame has run, so the kill must show in the handles at once. It covers both the explicit
    // link and the tween made from the transform of a.
    world.System<TweenSystem>().KillAll(*a);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tMove.IsActive());
    EXPECT_TRUE(tb.IsActive());
}

TEST_F(TweenLifetime, CallbacksMayKillTweensDuringTheWalk) {
    float other = 0;
    Tween victim;
    // killer is made before victim: the exact 0 expected below needs killer's first update to come
    // before victim has written anything.
    auto killer = ToValue(1, 1).OnUpdate([&] { victim.Kill(); });
    victim = Tween::To(
        world, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    Run(0.5);
    EXPECT_EQ(other, 0.0f);
    EXPECT_FALSE(victim.IsActive());

    // A tween that kills itself from its own update stops at once.
    int updates = 0;
    // Declared before it is assigned so that the callback can capture the handle by reference.
    Tween self;
    self = ToValue(5, 1).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    Run(0.5);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenLifetime, SequenceKilledFromItsOwnCallbackRendersNothingMore) {
    float after = 0;
    Sequence s = Sequence::Create(world);
    // The joined tween starts at the same point as the callback, so the kill has to stop the rest
    // of that same update.
    s.AppendCallback([&] { s.Kill(); })
        .Join(Tween::To(
            world, [&] { return after; }, [&](float v) { after = v; }, 1.0f, 1.0f));
    Run(0.5);
    EXPECT_EQ(after, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenLifetime, TweensMadeInsideACallbackStartOnTheNextUpdate) {
    Tween second;
    ToValue(1, 0.25f).OnComplete(
        [&] { second = Tween::To(world, Get(), Set(), 2.0f, 0.5f).SetEase(Ease::Linear); });
    Run(0.25);
    EXPECT_FLOAT_EQ(value, 1);
    ASSERT_TRUE(second.IsActive());
    // The first tween ends in this very frame, yet the new one has not advanced. The next 0.125 s
    // is a quarter of its 0.5 s, taking 1 to 1.25.
    EXPECT_DOUBLE_EQ(second.Elapsed(), 0);
    Run(kDt);
    EXPECT_FLOAT_EQ(value, 1.25f);
}

TEST_F(TweenLifetime, FinishedTweensLeaveTheSystem) {
    auto& sys = world.System<TweenSystem>();
    ToValue(1, 0.25f);
    auto kept = ToValue(1, 0.25f).SetAutoKill(false);
    ToValue(1, 1).Pause();  // paused with no handle left: can never play again
    EXPECT_EQ(sys.ActiveCount(), 3u);
    Run(0.5);
    // Only kept is left: it has finished, but without auto-kill it still counts until it is
    // killed.
    EXPECT_EQ(sys.ActiveCount(), 1u);
    kept.Kill();
    Run(kDt);
    EXPECT_EQ(sys.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
