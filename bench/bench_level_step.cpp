// A fixed step of the heaviest shipped level (most shapes once built), of 10
// and 100 copies of it side by side, and of the busiest level (most awake
// bodies and touching contacts) through PhysicsWorld, against bare Box2D stepping a copy of the
// same b2World: every body with its pose, velocities, damping, mass and flags, every fixture with
// its shape, material and sensor flag, and the layer matrix as filter bits.
// Both step in the same loop while the character runs back and forth, so one
// run gives the overhead counter: (ours - box2d) / box2d, budget under 0.25.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchLevels.h"
#include "BenchTiming.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/level/LevelMapLoader.h"

namespace {
using namespace engine;

constexpr float kDt = Time::kFixedDeltaTime;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Box2D's default filter with 16 category bits stands in for our layer
// matrix: each layer the level uses gets a bit of its own. A fixture without
// a collider collides with everything, as our filter lets it.
class LayerBits {
  public:
    LayerBits(b2World& world, const PhysicsWorld& physics) {
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                bits_.emplace(LayerOf(f), 0);
        uint16_t next = 0;
        for (auto& [layer, bit] : bits_) {
            if (next == 16) return;  // ok() stays false
            bit = uint16_t(1u << next++);
        }
        for (auto& [layer, bit] : bits_) {
            uint16_t mask = 0;
            for (auto& [other, otherBit] : bits_)
                if (layer < 0 || other < 0 ||
                    ((physics.GetLayerCollisionMask(layer) >> other) & 1u))
                    mask |= otherBit;
            masks_[layer] = mask;
        }
        ok_ = true;
    }
    bool ok() const { return ok_; }
    b2Filter FilterFor(b2Fixture* f) const {
        b2Filter filter;
        int layer = LayerOf(f);
        filter.categoryBits = bits_.at(layer);
        filter.maskBits = masks_.at(layer);
        return filter;
    }

  private:
    static int LayerOf(b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        return c ? c->gameObject()->layer() : -1;
    }
    std::map<int, uint16_t> bits_, masks_;
    bool ok_ = false;
};

// The same bodies in a b2World with no listener and no filter of ours.
struct BareCopy {
    std::unique_ptr<b2World> world;
    std::map<const b2Body*, b2Body*> bodyOf;  // ours to the copy

    BareCopy(b2World& from, const LayerBits& layers)
        : world(std::make_unique<b2World>(from.GetGravity())) {
        world->SetAllowSleeping(from.GetAllowSleeping());
        world->SetWarmStarting(from.GetWarmStarting());
        world->SetContinuousPhysics(from.GetContinuousPhysics());
        world->SetSubStepping(from.GetSubStepping());
        // Box2D lists bodies and fixtures newest first; create them oldest
        // first so the copy's lists come out in the same order.
        std::vector<b2Body*> bodies;
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) bodyOf[*it] = Copy(**it, layers);
    }

    b2Body* Copy(b2Body& b, const LayerBits& layers) {
        b2BodyDef d;
        d.type = b.GetType();
        d.position = b.GetPosition();
        d.angle = b.GetAngle();
        d.linearVelocity = b.GetLinearVelocity();
        d.angularVelocity = b.GetAngularVelocity();
        d.linearDamping = b.GetLinearDamping();
        d.angularDamping = b.GetAngularDamping();
        d.allowSleep = b.IsSleepingAllowed();
        d.awake = b.IsAwake();
        d.fixedRotation = b.IsFixedRotation();
        d.bullet = b.IsBullet();
        d.enabled = b.IsEnabled();
        d.gravityScale = b.GetGravityScale();
        b2Body* copy = world->CreateBody(&d);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
            b2Fixture& f = **it;
            b2FixtureDef fd;
            fd.shape = f.GetShape();  // CreateFixture clones it, chains included
            fd.friction = f.GetFriction();
            fd.restitution = f.GetRestitution();
            fd.restitutionThreshold = f.GetRestitutionThreshold();
            fd.density = f.GetDensity();
            fd.isSensor = f.IsSensor();
            fd.filter = layers.FilterFor(&f);
            copy->CreateFixture(&fd);
        }
        if (b.GetType() == b2_dynamicBody) {
            b2MassData md;
            b.GetMassData(&md);  // our layer may set the mass itself
            copy->SetMassData(&md);
        }
        return copy;
    }
};

int AwakeBodies(b2World& w) {
    int n = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->IsEnabled();
    return n;
}

int ContactCount(b2World& w) {
    int n = 0;
    for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
    return n;
}

// The character runs one way for 2 s, then back, as a player would.
constexpr int kRunSteps = 200;
constexpr int kWarmUpSteps = 10;  // into resting contacts before timing
float RunSpeed(int step) {
    return (step % kRunSteps) < kRunSteps / 2 ? 4.0f : -4.0f;
}

// The width of everything with a shape, in metres.
float WorldWidth(b2World& w) {
    float lo = 0, hi = 0;
    bool any = false;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                const b2AABB& box = f->GetAABB(i);
                lo = any ? std::min(lo, box.lowerBound.x) : box.lowerBound.x;
                hi = any ? std::max(hi, box.upperBound.x) : box.upperBound.x;
                any = true;
            }
    return hi - lo;
}

// copies - 1 more instances of the level's map beside the booted one, each
// a level width and a gap further right; false when one does not load.
bool AddCopies(HeadlessHost& host, const bench::ShippedLevel& level, int copies) {
    if (copies <= 1) return true;
    World& world = host.world();
    const float stride = WorldWidth(world.System<PhysicsWorld>().box2d()) + 4.0f;
    for (int k = 1; k < copies; ++k) {
        GameObject* root = LevelMapLoader::Load(world, level.config->levelTemplate);
        if (!root) return false;
        Vec3 p = root->transform().position();
        root->transform().SetPosition(Vec3(p.x + float(k) * stride, p.y, p.z));
    }
    host.Frames(2, double(Time::kFixedDeltaTime));
    return true;
}

void BM_LevelStep(benchmark::State& state, bench::ShippedLevel level) {
    HeadlessHost host(bench::Options("step"));
    LevelSession* session = bench::BootLevel(host, level);
    PlayerController* player = session ? session->level()->Player() : nullptr;
    Rigidbody2D* rb = player ? player->gameObject()->GetComponent<Rigidbody2D>() : nullptr;
    if (!rb || !rb->body()) {
        state.SkipWithError(("level " + level.config->name + " has no character body").c_str());
        return;
    }
    if (!AddCopies(host, level, int(state.range(0)))) {
        state.SkipWithError(("level " + level.config->name + " does not load again").c_str());
        return;
    }
    PhysicsWorld& physics = host.world().System<PhysicsWorld>();
    LayerBits layers(physics.box2d(), physics);
    if (!layers.ok()) {
        state.SkipWithError(
            "the level uses more than 16 layers; Box2D's filter bits cannot copy them");
        return;
    }
    const Vec3 spawn = rb->transform().position();
    std::unique_ptr<BareCopy> bare;
    b2Body* ours = rb->body();
    b2Body* theirs = nullptr;

    int step = 0;
    auto drive = [&] {
        float v = RunSpeed(step++);
        for (b2Body* b : {ours, theirs}) {
            b->SetLinearVelocity(b2Vec2(v, b->GetLinearVelocity().y));
            b->SetAwake(true);
        }
    };
    auto stepBoth = [&] {
        drive();
        physics.OnFixedStep(kDt);
        bare->world->Step(kDt, PhysicsWorld::kVelocityIterations,
                          PhysicsWorld::kPositionIterations);
    };
    // Our world runs the level's trigger callbacks, and traps change it
    // (a floor falls, a body turns dynamic) where the bare copy cannot
    // follow. So every run there and back starts from a fresh copy; a
    // character that fell out of the level starts again at its spawn.
    auto restartRun = [&] {
        if (ours->GetPosition().y < spawn.y - 3) {
            rb->transform().SetPosition(spawn);
            rb->SetVelocity({});
        }
        physics.OnFixedStep(kDt);
        bare = std::make_unique<BareCopy>(physics.box2d(), layers);
        theirs = bare->bodyOf.at(ours);
        for (int i = 0; i < kWarmUpSteps; ++i) stepBoth();
    };

    double oursSeconds = 0, bareSeconds = 0;
    int copies = 0;
    for (auto _ : state) {
        if (step % kRunSteps == 0) {
            restartRun();
            ++copies;
        }
        drive();
        auto [a, b] = bench::TimeBoth(
            step, [&] { physics.OnFixedStep(kDt); },
            [&] {
                bare->world->Step(kDt, PhysicsWorld::kVelocityIterations,
                                  PhysicsWorld::kPositionIterations);
            });
        oursSeconds += a;
        bareSeconds += b;
        state.SetIterationTime(a);
    }
    double n = double(state.iterations());
    bench::PhysicsSize size = bench::SizeOf(physics.box2d());
    state.counters["ours_us"] = oursSeconds / n * 1e6;
    state.counters["box2d_us"] = bareSeconds / n * 1e6;
    state.counters["overhead"] = bareSeconds > 0 ? (oursSeconds - bareSeconds) / bareSeconds : 0;
    state.counters["bodies"] = size.bodies;
    state.counters["shapes"] = size.shapes;
    // The two worlds should stay alike: a large gap here means the copy missed something.
    state.counters["awake"] = AwakeBodies(physics.box2d());
    state.counters["awake_box2d"] = AwakeBodies(*bare->world);
    state.counters["contacts"] = ContactCount(physics.box2d());
    state.counters["contacts_box2d"] = ContactCount(*bare->world);
    state.counters["copies"] = copies;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    std::vector<bench::ShippedLevel> levels;
    int heaviest = bench::LoadHeaviestLevel(levels, "bench_level_step");
    if (heaviest < 0) return 1;
    int busiest = bench::BusiestLevel(levels);
    auto add = [](const bench::ShippedLevel& level, std::vector<int64_t> copies) {
        auto* b = benchmark::RegisterBenchmark(("LevelStep/" + level.config->name).c_str(),
                                               BM_LevelStep, level);
        b->ArgName("copies")->UseManualTime()->Unit(benchmark::kMicrosecond);
        for (int64_t n : copies) b->Arg(n);
    };
    add(levels[size_t(heaviest)], {1, 10, 100});
    if (busiest >= 0 && busiest != heaviest) add(levels[size_t(busiest)], {1});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
