#pragma once
// The shipped levels as the level benchmarks see them: the level list's
// entries with their solutions, and which one is heaviest for physics.
#include <box2d/box2d.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/HeadlessHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/LevelListConfig.h"

namespace bench {

struct ShippedLevel {
    int number = 0;  // 1-based, as --level takes it
    std::shared_ptr<const LevelConfig> config;
    std::string solution;  // the replay file, or empty
};

struct PhysicsSize {
    int bodies = 0, shapes = 0;
    bool operator<(const PhysicsSize& o) const {
        return shapes != o.shapes ? shapes < o.shapes : bodies < o.bodies;
    }
};

// A scratch data directory per run, so benchmarks never touch a player's saves.
inline engine::HostOptions Options(const std::string& name) {
    engine::HostOptions o;
    o.dataDir = (std::filesystem::temp_directory_path() / ("trapwise-bench-" + name)).string();
    o.logToFile = false;
    // A release build looks for assets only next to the executable.
    o.assetsDir = TRAPWISE_ASSETS_DIR;
    return o;
}

// Needs a host alive (it sets the resource root).
inline std::vector<ShippedLevel> LoadShippedLevels() {
    std::vector<ShippedLevel> out;
    auto list = LevelListConfig::LoadResource(LevelRunner::kLevelListPath);
    if (!list) return out;
    int number = 0;
    for (const auto& config : list->levelList) {
        ++number;
        if (!config || config->levelTemplate.empty()) continue;
        out.push_back({number, config, LevelRunner::SolutionFile(*config)});
    }
    return out;
}

inline PhysicsSize SizeOf(b2World& world) {
    PhysicsSize size;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        ++size.bodies;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++size.shapes;
    }
    return size;
}

// Boots the level as --level does (boot scene, no first panel) and runs the
// frames that build it. The session, or null when the level does not load.
inline LevelSession* BootLevel(engine::HeadlessHost& host, const ShippedLevel& level,
                               const Replay* replay = nullptr) {
    LevelSession* session = nullptr;
    host.Boot(
        [&](engine::World& w) { session = LevelRunner::Boot(w, level.config, replay, nullptr); });
    engine::Ref<LevelSession> live(session);
    host.Frames(2, double(engine::Time::kFixedDeltaTime));
    LevelSession* s = live.get();
    return s && s->level() ? s : nullptr;
}

// The level with the most shapes (then bodies) once built. Index into levels, or -1.
inline int HeaviestLevel(const std::vector<ShippedLevel>& levels, PhysicsSize* sizeOut = nullptr) {
    int best = -1;
    PhysicsSize bestSize;
    for (size_t i = 0; i < levels.size(); ++i) {
        engine::HeadlessHost host(Options("size"));
        if (!BootLevel(host, levels[i])) continue;
        PhysicsSize size = SizeOf(host.world().System<engine::PhysicsWorld>().box2d());
        if (best < 0 || bestSize < size) {
            best = int(i);
            bestSize = size;
        }
    }
    if (sizeOut) *sizeOut = bestSize;
    return best;
}

// The level with the most awake bodies, then touching contacts, a second
// into play: where the solver has work, unlike a level of resting shapes.
// Index into levels, or -1.
inline int BusiestLevel(const std::vector<ShippedLevel>& levels) {
    int best = -1;
    std::pair<int, int> bestBusy{-1, -1};
    for (size_t i = 0; i < levels.size(); ++i) {
        engine::HeadlessHost host(Options("busy"));
        if (!BootLevel(host, levels[i])) continue;
        host.Frames(60, double(engine::Time::kFixedDeltaTime));
        b2World& w = host.world().System<engine::PhysicsWorld>().box2d();
        std::pair<int, int> busy{0, 0};
        for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
            busy.first += b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled();
        for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) busy.second += c->IsTouching();
        if (busy > bestBusy) {
            best = int(i);
            bestBusy = busy;
        }
    }
    return best;
}

// The shipped levels into `levels`, and the index of the heaviest; -1, said
// on stderr, when none loads.
inline int LoadHeaviestLevel(std::vector<ShippedLevel>& levels, const char* bench) {
    int heaviest = -1;
    {
        engine::HeadlessHost host(Options("levels"));  // sets the resource root
        levels = LoadShippedLevels();
        heaviest = HeaviestLevel(levels);
    }
    if (heaviest < 0) std::fprintf(stderr, "%s: no shipped level loads\n", bench);
    return heaviest;
}

}  // namespace bench
