// A fixed step of a level-sized scene (150 dynamic boxes on a static ground,
// a character-like body and a trigger area) through PhysicsWorld, against
// bare Box2D stepping the same bodies. Both worlds step in the same loop, so
// one run gives the overhead counter: (ours - box2d) / box2d.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "BenchTiming.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace {
using namespace engine;

constexpr int kBoxes = 150;
constexpr int kColumns = 50;
constexpr float kDt = Time::kFixedDeltaTime;

Vec2 BoxPosition(int i) {
    return {float(i % kColumns) * 1.2f - 9, 1.0f + float(i / kColumns) * 1.1f};
}

struct OurScene {
    World world;
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    Rigidbody2D* character = nullptr;

    OurScene() {
        // Awake bodies: the cost of a scene in motion, not of one asleep.
        physics.box2d().SetAllowSleeping(false);
        world.CreateObject("Ground")->AddComponent<BoxCollider2D>()->SetSize({120, 1});
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* o = world.CreateObject("Box");
            o->transform().SetPosition(Vec3(BoxPosition(i), 0));
            o->AddComponent<Rigidbody2D>();
            o->AddComponent<BoxCollider2D>();
        }
        GameObject* c = world.CreateObject("Player");
        c->transform().SetPosition({-55, 1, 0});
        character = c->AddComponent<Rigidbody2D>();
        character->SetFreezeRotation(true);
        c->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.6f});
        GameObject* area = world.CreateObject("Area");
        area->transform().SetPosition({-53, 1, 0});
        auto* trigger = area->AddComponent<BoxCollider2D>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({2, 2});
    }
};

struct BareScene {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* character = nullptr;

    static b2Body* Body(b2World& w, b2BodyType type, Vec2 at, Vec2 size, bool sensor = false) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(at.x, at.y);
        def.angularDamping = 0.05f;
        b2Body* b = w.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.isSensor = sensor;
        b->CreateFixture(&fd);
        return b;
    }

    BareScene() {
        world.SetAllowSleeping(false);
        Body(world, b2_staticBody, {0, 0}, {120, 1});
        for (int i = 0; i < kBoxes; ++i) Body(world, b2_dynamicBody, BoxPosition(i), {1, 1});
        character = Body(world, b2_dynamicBody, {-55, 1}, {0.8f, 1.6f});
        character->SetFixedRotation(true);
        Body(world, b2_staticBody, {-53, 1}, {2, 2}, true);
    }
};

// The character runs back and forth through the area, as a player would.
float RunSpeed(int step) {
    return (step / 100) % 2 == 0 ? 4.0f : -4.0f;
}

void BM_PhysicsStepOverhead(benchmark::State& state) {
    OurScene ours;
    BareScene bare;
    // Let the pile settle into resting contacts first.
    for (int i = 0; i < 100; ++i) {
        ours.physics.OnFixedStep(kDt);
        bare.world.Step(kDt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    }
    double oursSeconds = 0, bareSeconds = 0;
    int step = 0;
    for (auto _ : state) {
        float v = RunSpeed(step++);
        ours.character->SetVelocity({v, ours.character->velocity().y});
        bare.character->SetLinearVelocity(b2Vec2(v, bare.character->GetLinearVelocity().y));

        auto [a, b] = bench::TimeBoth(
            step, [&] { ours.physics.OnFixedStep(kDt); },
            [&] {
                bare.world.Step(kDt, PhysicsWorld::kVelocityIterations,
                                PhysicsWorld::kPositionIterations);
            });
        oursSeconds += a;
        bareSeconds += b;
        state.SetIterationTime(a);
    }
    double n = double(state.iterations());
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["box2d_us"] = bareSeconds / n * 1e6;
    state.counters["overhead"] = bareSeconds > 0 ? (oursSeconds - bareSeconds) / bareSeconds : 0;
    state.counters["bodies"] = double(ours.physics.bodyCount());
}
BENCHMARK(BM_PhysicsStepOverhead)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
