// A step looks only at bodies whose transforms (or parents') changed, so
// every way of moving an object must still reach its body, and bodies the
// step leaves alone (sleeping, static) must stay where they are drawn.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float kDt = Time::kFixedDeltaTime;

// Grand > Parent > Block: a static block without a body of its own, a box
// asleep on it, and an empty Other elsewhere.
class MovedTransforms : public PhysicsTest {
  protected:
    MovedTransforms() {
        grand = world.CreateObject("Grand");
        parent = world.CreateObject("Parent", grand);
        block = Static("Block", {0, 0}, {4, 0.5f});
        block->SetParent(parent);
        box = Dynamic("Box", {0, 0.75f}, {1, 1});
        other = world.CreateObject("Other");
        other->transform().SetPosition({5, 0, 0});
        for (int i = 0; i < 200 && boxBody()->IsAwake(); ++i) Step();
    }
    Rigidbody2D* boxBody() { return box->GetComponent<Rigidbody2D>(); }
    Vec2 BlockCentre() {
        Rect r;
        EXPECT_TRUE(block->GetComponent<Collider2D>()->WorldBounds(r));
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

  public:
    using PhysicsTest::Step;
    GameObject *grand, *parent, *block, *box, *other;
};

struct MoveCase {
    const char* name;
    std::function<void(MovedTransforms&)> move;
    Vec2 to{0.5f, 0};  // where the block's centre is after
};

class MovedBlock : public MovedTransforms, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedBlock, MovesItsBodyAndWakesWhatRestsOnIt) {
    ASSERT_FALSE(boxBody()->IsAwake());
    GetParam().move(*this);
    Step();
    const Vec2 to = GetParam().to;
    EXPECT_NEAR(BlockCentre().x, to.x, 1e-4f);
    EXPECT_NEAR(BlockCentre().y, to.y, 1e-4f);
    EXPECT_TRUE(boxBody()->IsAwake());
    Step(20);
    EXPECT_NEAR(BlockCentre().x, to.x, 1e-4f);  // and stays there
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, MovedBlock,
    ::testing::Values(MoveCase{"Itself",
                               [](MovedTransforms& s) {
                                   s.block->transform().SetPosition({0.5f, 0, 0});
                               }},
                      // Out from under the box: nothing is where the block
                      // went, so only what touched it before can wake.
                      MoveCase{"FarAway",
                               [](MovedTransforms& s) {
                                   s.block->transform().SetPosition({0, -3, 0});
                               },
                               {0, -3}},
                      MoveCase{"ThroughItsParent",
                               [](MovedTransforms& s) {
                                   s.parent->transform().SetLocalPosition({0.5f, 0, 0});
                               }},
                      MoveCase{"ThroughItsGrandparent",
                               [](MovedTransforms& s) {
                                   s.grand->transform().SetPosition({0.5f, 0, 0});
                               }},
                      MoveCase{"ReparentedKeepingItsLocalPlace",
                               [](MovedTransforms& s) {
                                   s.other->transform().SetPosition({0.5f, 0, 0});
                                   s.block->SetParent(s.other, false);
                               }},
                      // The watch goes with the block: its old parents no longer move it,
                      // its new ones do.
                      MoveCase{"ThroughItsNewParent",
                               [](MovedTransforms& s) {
                                   s.block->SetParent(s.other, true);
                                   s.Step();
                                   s.grand->transform().SetPosition({-3, 0, 0});
                                   s.other->transform().SetPosition({5.5f, 0, 0});
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovedTransforms, ASleepingBodyIsDrawnWhereItRests) {
    ASSERT_FALSE(boxBody()->IsAwake());
    const Vec3 rest = box->transform().position();
    EXPECT_NEAR(rest.y, 0.75f, 0.02f);
    world.Frame(kDt / 2);  // half-way to the next step
    world.BeginDraw();
    EXPECT_EQ(box->transform().position(), rest);
    EXPECT_EQ(world.DrawnPosition(box->transform()), rest);
    world.EndDraw();
    EXPECT_EQ(box->transform().position(), rest);
}

TEST_F(MovedTransforms, AShapeMovedWhileItsBodyIsOutFollowsWhenItIsBack) {
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    GameObject* nose = Static("Nose", {0, 0}, {0.2f, 0.2f});
    nose->SetParent(box, false);
    Step();
    rb->SetSimulated(false);
    nose->transform().SetLocalPosition({2, 0, 0});
    Step();
    rb->SetSimulated(true);
    Step();
    const Vec3 at = nose->transform().position();
    EXPECT_EQ(physics.OverlapPoint(at.xy()), nose->GetComponent<Collider2D>());
}

TEST_F(MovedTransforms, AShapeMovedThenDestroyedBeforeTheStepLeavesNothing) {
    world.Destroy(parent);
    block->transform().SetPosition({0.5f, 0, 0});
    world.Frame(kDt / 2);                       // deleted at the frame's end, before any step
    grand->transform().SetPosition({1, 0, 0});  // nothing below it to look at now
    Step(10);
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0}), nullptr);
    EXPECT_LT(box->transform().position().y, 0.7f);  // its floor went
}

}  // namespace
}  // namespace engine::test
