/*
 * Checks which colliders the point, circle and box queries return, and in what order. The fixture
 * builds one small scene, and tables of cases place query shapes just inside or just outside its
 * edges. The layer mask, the trigger setting, depth order, unsynchronised moves and invalid
 * numbers are then varied one at a time. Apart from the test for moved shapes, the queries run
 * without a step before them, so new colliders must be visible as soon as they are created.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/LayerMask.h"

namespace engine::test {
namespace {

class Queries : public PhysicsTest {
  protected:
    // The cases depend on these extents: Floor covers x -5 to 5 and y -0.5 to 0.5, Wall x 5.5 to
    // 6.5 and y 1 to 5, and Water x -7 to -5 and y -1 to 1. Ball has its centre at (0, 5).
    Queries() {
        PhysicsWorld::SetLayerName(8, "Ground");
        PhysicsWorld::SetLayerName(9, "Player");
        Static("Floor", {0, 0}, {10, 1})->SetLayer(8);
        Static("Wall", {6, 3}, {1, 4});  // Default layer
        Area("Water", {-6, 0}, {2, 2})->SetLayer(8);
        GameObject* ball = world.CreateObject("Ball");
        ball->transform().SetPosition({0, 5, 0});
        ball->AddComponent<CircleCollider2D>()->SetRadius(1);
        ball->SetLayer(9);
    }
    // Sorts the names so that the checks don't depend on result order. A collider returned twice
    // would still appear twice and fail the comparison.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (Collider2D* c : cs) out.push_back(c->gameObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct CircleCase {
    const char* name;
    Vec2 center;
    float radius;
    std::initializer_list<std::string_view> layers;  // empty: every layer
    std::vector<std::string> hits;
};

TEST_F(Queries, OverlapCircleTestsShapesAgainstTheMask) {
    // Feet at y 0.6 reach down to 0.4, below the floor's top at 0.5; at 0.8 they reach only 0.6.
    // The circle at (5.2, 0.8) is about 0.36 from the nearest corners of both floor and wall,
    // within its radius of 0.4. The one near the ball's box is 1.34 from the ball's centre, more
    // than the two radii together.
    const CircleCase cases[] = {
        {"feet on the floor", {0, 0.6f}, 0.2f, {"Ground"}, {"Floor"}},
        {"feet just above the floor", {0, 0.8f}, 0.2f, {"Ground"}, {}},
        {"deep inside the floor", {1, 0}, 0.1f, {"Ground"}, {"Floor"}},
        {"floor and wall, ground only", {5.2f, 0.8f}, 0.4f, {"Ground"}, {"Floor"}},
        {"floor and wall, every layer", {5.2f, 0.8f}, 0.4f, {}, {"Floor", "Wall"}},
        {"trigger areas count", {-6, 0}, 0.2f, {"Ground"}, {"Water"}},
        {"other layer only", {0, 0.6f}, 0.2f, {"Player"}, {}},
        // Inside the ball's bounding box but outside the ball itself.
        {"corner of the ball's box", {0.95f, 5.95f}, 0.1f, {"Player"}, {}},
        {"edge of the ball", {0.8f, 5}, 0.3f, {"Player"}, {"Ball"}},
    };
    for (const CircleCase& c : cases) {
        uint32_t mask = c.layers.size() ? LayerMask::GetMask(c.layers) : LayerMask::kEverything;
        EXPECT_EQ(Names(physics.OverlapCircleAll(c.center, c.radius, mask)), c.hits) << c.name;
        // The single-result query must agree with the list on whether there is a hit; which
        // collider it picks is left open.
        EXPECT_EQ(physics.OverlapCircle(c.center, c.radius, mask) != nullptr, !c.hits.empty())
            << c.name;
    }
}

// A box (lower-left corner, size) tests the shapes it overlaps, the way a
// character's sole does under its whole width.
TEST_F(Queries, OverlapBoxTestsShapesAgainstTheMask) {
    struct BoxCase {
        const char* name;
        Rect box;
        std::initializer_list<std::string_view> layers;
        std::vector<std::string> hits;
    };
    // The floor ends at x = 5, so a sole starting at 4.9 still has 0.1 over it and one starting at
    // 5.1 has none. Beside the wall, 4 + 1.45 stops at 5.45, short of its face at 5.5, while 4 +
    // 1.6 reaches 5.6. The empty box lies within the floor and still hits nothing.
    const BoxCase cases[] = {
        {"sole on the floor", {-0.3f, 0.45f, 0.6f, 0.1f}, {"Ground"}, {"Floor"}},
        {"sole over the floor's edge", {4.9f, 0.45f, 0.6f, 0.1f}, {"Ground"}, {"Floor"}},
        {"sole past the floor's edge", {5.1f, 0.45f, 0.6f, 0.1f}, {"Ground"}, {}},
        {"sole above the floor", {-0.3f, 0.6f, 0.6f, 0.1f}, {"Ground"}, {}},
        {"beside the wall, every layer", {4.0f, 3, 1.45f, 0.5f}, {}, {}},
        {"into the wall, every layer", {4.0f, 3, 1.6f, 0.5f}, {}, {"Wall"}},
        {"an empty box", {0, 0, 0, 0.1f}, {}, {}},
    };
    for (const BoxCase& c : cases) {
        uint32_t mask = c.layers.size() ? LayerMask::GetMask(c.layers) : LayerMask::kEverything;
        EXPECT_EQ(Names(physics.OverlapBoxAll(c.box, mask)), c.hits) << c.name;
        EXPECT_EQ(physics.OverlapBox(c.box, mask) != nullptr, !c.hits.empty()) << c.name;
    }
    Rect bounds;
    ASSERT_TRUE(world.Find("Wall")->GetComponent<Collider2D>()->WorldBounds(bounds));
    EXPECT_NEAR(bounds.x, 5.5f, 0.02f);
    EXPECT_NEAR(bounds.y, 1, 0.02f);
    EXPECT_NEAR(bounds.width, 1, 0.03f);
    EXPECT_NEAR(bounds.height, 4, 0.03f);
}

TEST_F(Queries, TriggerAreasCanBeLeftOut) {
    physics.SetQueriesHitTriggers(false);
    EXPECT_TRUE(physics.OverlapCircleAll({-6, 0}, 0.2f).empty());
    EXPECT_TRUE(physics.OverlapPointAll({-6, 0}).empty());
    physics.SetQueriesHitTriggers(true);
    EXPECT_EQ(Names(physics.OverlapPointAll({-6, 0})), std::vector<std::string>{"Water"});
}

TEST_F(Queries, QueriesSeeShapesMovedSinceTheLastStep) {
    // Puts the wall into the simulation at its old place first. The move after it is not followed
    // by a step, so the query itself has to pick up the new transform.
    Step();
    world.Find("Wall")->transform().SetPosition({20, 3, 0});
    EXPECT_EQ(physics.OverlapPoint({6, 3}), nullptr);
    EXPECT_NE(physics.OverlapPoint({20, 3}), nullptr);
}

TEST_F(Queries, PointQueryListsTopMostFirst) {
    // Lower z is nearer the camera; among equals the newest is on top.
    auto at = [&](const std::string& name, float z, bool trigger) {
        GameObject* o = Box(name, {30, 0}, {2, 2}, nullptr, trigger);
        o->transform().SetPosition({30, 0, z});
        return o;
    };
    // Created out of depth order, so neither the order of creation nor its reverse gives the
    // expected list. Triggers and solid shapes are mixed to show that depth alone ranks them.
    at("Back", 5, false);
    at("Front", -1, true);
    at("Middle", 0, false);
    at("MiddleNewer", 0, true);
    std::vector<std::string> order;
    for (Collider2D* c : physics.OverlapPointAll({30.5f, 0.5f}))
        order.push_back(c->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Front", "MiddleNewer", "Middle", "Back"}));
    EXPECT_EQ(physics.OverlapPointAll({30.5f, 0.5f}, LayerMask::Bit(3)).size(), 0u);
    EXPECT_TRUE(physics.OverlapPointAll({33.5f, 0}).empty());
}

TEST_F(Queries, BadInputGivesNothing) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN in the centre, the radius or the point gives an empty result. A negative radius is
    // instead treated as zero, and (0, 0.4) lies inside the floor.
    EXPECT_TRUE(physics.OverlapCircleAll({nan, 0}, 1).empty());
    EXPECT_TRUE(physics.OverlapCircleAll({0, 0.6f}, nan).empty());
    EXPECT_TRUE(physics.OverlapPointAll({0, nan}).empty());
    EXPECT_EQ(Names(physics.OverlapCircleAll({0, 0.4f}, -1)),
              std::vector<std::string>{"Floor"});  // a point
}

}  // namespace
}  // namespace engine::test
