/*
 * Runs the same physics scene several times and compares hashes of the final state, so that a
 * result depending on anything but the scene and the step count is caught. RunPile builds its own
 * world on each call, which keeps runs from sharing state.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// A pile of boxes and balls tumbling onto a slope, with a trigger counting
// what passes; returns a hash of every body's state after the steps.
uint64_t RunPile(int steps) {
    World world;
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    (void)physics;
    std::vector<std::string> log;
    GameObject* slope = world.CreateObject("Slope");
    slope->transform().SetRotation(-15);
    slope->AddComponent<BoxCollider2D>()->SetSize({30, 1});
    GameObject* area = world.CreateObject("Area");
    area->transform().SetPosition({4, 0, 0});
    auto* trigger = area->AddComponent<BoxCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({2, 10});
    area->AddComponent<Probe>(log);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = world.CreateObject("B" + std::to_string(i));
        // Rows of eight: i = 10 is column 2, row 1, at about (-1.8, 4.2), turned by 170 % 45 = 35
        // degrees.
        o->transform().SetPosition({float(i % 8) * 1.1f - 4, 3 + float(i / 8) * 1.2f, 0});
        o->transform().SetRotation(float(i * 17 % 45));
        bodies.push_back(o->AddComponent<Rigidbody2D>());
        if (i % 3 == 0)
            o->AddComponent<CircleCollider2D>()->SetRadius(0.45f);
        else
            o->AddComponent<BoxCollider2D>()->SetSize({0.9f, 0.9f});
    }
    for (int i = 0; i < steps; ++i) world.Frame(Time::kFixedDeltaTime);

    uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        // Hashes the float's exact bits, so even a rounding difference counts. The multiplication
        // makes the order of the values matter.
        h ^= std::bit_cast<uint32_t>(f);
        h *= 1099511628211ull;
    };
    for (Rigidbody2D* rb : bodies) {
        mix(rb->position().x);
        mix(rb->position().y);
        mix(rb->rotation());
        mix(rb->velocity().x);
        mix(rb->velocity().y);
        mix(rb->gameObject()->transform().position().x);
    }
    // Adds how many events the trigger logged, not their text.
    h ^= log.size();
    return h;
}

TEST(PhysicsDeterminism, SameSceneSameStepsSameState) {
    uint64_t first = RunPile(300);
    EXPECT_EQ(RunPile(300), first);
    EXPECT_NE(RunPile(299), first);  // the hash does see the state
}

}  // namespace
}  // namespace engine::test
