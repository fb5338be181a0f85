/*
 * Checks the naming of layers, the masks built from names, and the matrix that decides which
 * layers collide. Names are set and read through static calls with no world object, so they are
 * shared by the tests in one process. The matrix tests use a live world instead: they switch a
 * pair of layers off, step, and judge by the callbacks recorded and by where the bodies end up.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/LayerMask.h"

namespace engine::test {
namespace {

TEST(LayerMaskNames, BuiltInAndGameLayers) {
    Log::SetConsole(false);
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_TRUE(PhysicsWorld::SetLayerName(8, "Ground"));
    EXPECT_TRUE(PhysicsWorld::SetLayerName(10, "Trap"));
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Trap"}), (1u << 8) | (1u << 10));
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");

    // Drops earlier messages so that the count below covers just the three bad requests: an
    // unknown name, a new name for built-in layer 4, and layer 32, which is out of range. The
    // unknown name contributes no bit to its mask.
    lines.clear();
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Nowhere"}), 1u << 8);
    EXPECT_FALSE(PhysicsWorld::SetLayerName(4, "Lava"));
    EXPECT_FALSE(PhysicsWorld::SetLayerName(32, "Beyond"));
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Nowhere"), std::string::npos);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    Log::RemoveSink(sink);
    Log::SetConsole(true);
}

using CollisionMatrix = PhysicsTest;

TEST_F(CollisionMatrix, IgnoredLayerPairsPassThroughWithoutCallbacks) {
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 9));
    physics.IgnoreLayerCollision(8, 9);
    // Asked in the reverse order, because ignoring a pair must hold both ways.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(physics.GetLayerCollisionMask(8) & (1u << 9), 0u);

    GameObject* ground = Static("Ground", {0, 0}, {10, 1});
    ground->SetLayer(8);
    Listen(ground);
    GameObject* area = Area("Area", {0, -3}, {10, 1});
    area->SetLayer(8);
    Listen(area);
    GameObject* ghost = Dynamic("Ghost", {0, 2}, {1, 1});
    ghost->SetLayer(9);
    // Stays on its default layer, which shows that the ground still stops bodies outside the
    // ignored pair.
    GameObject* solid = Dynamic("Solid", {3, 2}, {1, 1});
    Step(100);
    EXPECT_LT(ghost->transform().position().y, -3);
    EXPECT_NEAR(solid->transform().position().y, 1.0f, 0.05f);
    EXPECT_EQ(Count("Ground collision-enter Solid"), 1);
    EXPECT_EQ(Count("Ground collision-enter Ghost"), 0);
    EXPECT_EQ(Count("Area trigger-enter Ghost"), 0);
}

TEST_F(CollisionMatrix, IgnoringLayersEndsContactsAlreadyTouching) {
    GameObject* ground = Static("Ground", {0, 0}, {10, 1});
    ground->SetLayer(8);
    Listen(ground);
    GameObject* box = Dynamic("Box", {0, 1}, {1, 1});
    box->SetLayer(9);
    Step(20);
    ASSERT_EQ(Count("Ground collision-enter Box"), 1);
    // Set while the box is resting on the ground, so the existing contact must end with an exit
    // callback. The box then falls about 0.8 in twenty steps, from 1 to roughly 0.2.
    physics.IgnoreLayerCollision(8, 9);
    Step(20);
    EXPECT_EQ(Count("Ground collision-exit Box"), 1);
    EXPECT_LT(box->transform().position().y, 0.5f);
    physics.IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 9));
}

}  // namespace
}  // namespace engine::test
