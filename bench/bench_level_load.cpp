// Time to build each shipped level from its Tiled map: reading the map and
// its tilesets, creating every object and component, reading their fields,
// Awake and OnEnable (colliders entering the physics world). The budget is
// 5 ms a level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessHost.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/LevelListConfig.h"
#include "game/gameplay/level/LevelMapLoader.h"

namespace {

engine::HostOptions Options() {
    engine::HostOptions o;
    o.assetsDir = TRAPWISE_ASSETS_DIR;  // a release build has no fallback to the source tree
    o.dataDir = (std::filesystem::temp_directory_path() / "trapwise-bench-levels").string();
    o.logToFile = false;
    return o;
}

void LoadLevel(benchmark::State& state, const std::string& map) {
    engine::HeadlessHost host(Options());
    engine::World& world = host.world();
    for (auto _ : state) {
        engine::GameObject* root = LevelMapLoader::Load(world, map);
        if (!root) {
            state.SkipWithError(("the map " + map + " does not load").c_str());
            break;
        }
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        world.UnloadScene();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    std::vector<std::pair<std::string, std::string>> maps;  // name, map
    {
        engine::HeadlessHost host(Options());  // sets the resource root
        if (auto list = LevelListConfig::LoadResource(LevelRunner::kLevelListPath))
            for (const auto& level : list->levelList)
                if (level && !level->levelTemplate.empty())
                    maps.emplace_back(level->name, level->levelTemplate);
        maps.emplace_back("example", "Levels/Example/example");
    }
    for (const auto& [name, map] : maps)
        benchmark::RegisterBenchmark(("LevelLoad/" + name).c_str(), [map =
                                                                         map](benchmark::State& s) {
            LoadLevel(s, map);
        })->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
