/*
 * Checks that field values written in prefab JSON arrive in the live components. One test builds a
 * level from a fixture on disk and compares plain values, lists and references with the objects
 * found by path in the built tree. The other builds small prefabs in memory, each with one bad
 * field, and expects no object and one more matching log line. Both pass through Prefab::FromJson
 * and then Instantiate, in the world the fixture sets up.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "GameplayFixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/mechanisms/ChangeBodyTypeBehavior.h"
#include "game/gameplay/mechanisms/DragMove.h"
#include "game/gameplay/mechanisms/ObjectActiveBehavior.h"
#include "game/gameplay/mechanisms/PlayerTriggerMoveTime.h"
#include "game/gameplay/mechanisms/SpringExpand.h"
#include "game/gameplay/mechanisms/SpringShrink.h"
#include "game/gameplay/mechanisms/Trigger.h"

namespace {

// The path starts at the source directory macro, so the working directory does not matter. A
// missing or malformed file makes parse throw, which fails the test before any prefab exists.
std::shared_ptr<const engine::Prefab> LoadFixture(const std::string& name) {
    std::ifstream in(std::string(TRAPWISE_SOURCE_DIR) + "/tests/data/gameplay/" + name + ".json");
    auto json = std::make_shared<nlohmann::json>(nlohmann::json::parse(in));
    return engine::Prefab::FromJson(json, name + ".json");
}

// The fields a level gives each component, by the names designers use.
TEST_F(GameplayFixture, ComponentsReadTheirFieldsByName) {
    auto prefab = LoadFixture("FieldsLevel");
    ASSERT_TRUE(prefab);
    engine::GameObject* root = engine::Instantiate(world, *prefab);
    ASSERT_NE(root, nullptr);
    auto* level = root->GetComponent<BaseLevel>();
    PlayerController* hero = level->Player();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->moveSpeed, 4.5f);
    EXPECT_EQ(hero->jumpForce, 520);
    // References are compared by pointer, so they must lead to the very object in this tree, not
    // to a twin of the same name.
    EXPECT_EQ(hero->groundPoint.get(), root->Find("Hero/Feet"));
    EXPECT_EQ(hero->groundLayer, Layers::GroundMask);
    EXPECT_EQ(level->cameraConfiner->points().size(), 4u);

    auto* trigger = root->Find("Plate")->GetComponent<Trigger>();
    engine::GameObject* floor = root->Find("Floor");
    // An ASSERT, because the next lines index the list and must not run on a shorter one.
    ASSERT_EQ(trigger->behaviorList.size(), 2u);
    EXPECT_EQ(trigger->behaviorList[0].get(), floor->GetComponent<ChangeBodyTypeBehavior>());
    EXPECT_EQ(trigger->behaviorList[1].get(), floor->GetComponent<ObjectActiveBehavior>());
    EXPECT_EQ(trigger->tags, (std::vector<std::string>{"Player", "OtherPlayer"}));
    EXPECT_EQ(trigger->triggerBehaviorNum, 2);
    EXPECT_EQ(trigger->downState.get(), root->Find("Plate/Down"));
    EXPECT_EQ(floor->GetComponent<ChangeBodyTypeBehavior>()->bodyType,
              engine::RigidbodyType2D::Dynamic);
    EXPECT_EQ(floor->GetComponent<ChangeBodyTypeBehavior>()->delaySeconds, 1.5f);

    auto* up = root->Find("SpringUp")->GetComponent<SpringExpand>();
    auto* down = root->Find("SpringDown")->GetComponent<SpringShrink>();
    // The springs refer to each other, so whichever is built first names a component that does not
    // exist yet.
    EXPECT_EQ(up->springShrink.get(), down);
    EXPECT_EQ(down->springExpand.get(), up);
    EXPECT_EQ(down->force, (engine::Vec2{0, 900}));

    auto* drag = root->Find("Block")->GetComponent<DragMove>();
    EXPECT_EQ(drag->lt, (engine::Vec2{-2, 1}));
    EXPECT_EQ(drag->rb, (engine::Vec2{2, -1}));
    auto* plate = root->Find("Block")->GetComponent<PlayerTriggerMoveTime>();
    EXPECT_EQ(plate->targetPosition, (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(plate->triggerBehaviorTime, 3);
}

TEST_F(GameplayFixture, AWrongFieldFailsTheBuildWithOneLine) {
    struct Case {
        const char* component;
        const char* fields;
        const char* line;
    };
    for (Case c : {Case{"PlayerController", R"({"groundLayer": "Lava"})", "no layer is named"},
                   Case{"Trigger", R"({"tags": 3})", "'tags'"},
                   Case{"SpringShrink", R"({"force": "up"})", "'force'"},
                   Case{"ChangeBodyTypeBehavior", R"({"bodyType": "Floaty"})", "'bodyType'"}}) {
        // The first case becomes {"name": "Broken", "components": [{"type": "PlayerController",
        // "fields": {"groundLayer": "Lava"}}]}.
        auto json = std::make_shared<nlohmann::json>(
            nlohmann::json::parse(std::string(R"({"name": "Broken", "components": [{"type": ")") +
                                  c.component + R"(", "fields": )" + c.fields + "}]}"));
        auto prefab = engine::Prefab::FromJson(json, "broken.json");
        // Counted after FromJson, so only lines logged by Instantiate make up the difference.
        int before = log.Count(c.line);
        EXPECT_EQ(engine::Instantiate(world, *prefab), nullptr) << c.component;
        EXPECT_EQ(log.Count(c.line), before + 1) << c.component;
    }
}

}  // namespace
