// Time to build a generated map of many objects, to show that loading grows
// linearly with a map's objects (1,000, 5,000 and 20,000 here: a twentyfold
// map should take about twenty times as long, not four hundred). The objects
// mix what levels hold: pictures without a collider, solid blocks with a
// picture, dynamic bodies with a picture, and bare points.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/app/HeadlessHost.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/gameplay/level/LevelMapLoader.h"

namespace {
namespace fs = std::filesystem;

const char* kSprite = "Art/Decor/bush.svg";

// A resource root of its own with the one picture the objects show.
const fs::path& Root() {
    static const fs::path root = [] {
        fs::path r =
            fs::temp_directory_path() / ("trapwise-bench-big-map-" + std::to_string(::getpid()));
        fs::remove_all(r);
        fs::create_directories(r / "Art/Decor");
        fs::create_directories(r / "Levels");
        // Before any host moves it, the root is the shipped assets folder.
        fs::copy_file(fs::path(engine::Resources::Root()) / kSprite, r / kSprite);
        return r;
    }();
    return root;
}

std::string Prop(const char* name, const char* type, const std::string& value) {
    return std::string(R"({"name": ")") + name + R"(", "type": ")" + type + R"(", "value": )" +
           value + "}";
}

// count objects on a grid, 100 to a row, one tile apart.
std::string WriteMap(int count) {
    const int columns = 100, rows = (count + columns - 1) / columns;
    std::string objects;
    for (int i = 0; i < count; ++i) {
        const std::string sprite = Prop("sprite", "file", "\"../Art/Decor/bush.svg\"");
        std::string props;
        std::string extra;
        switch (i % 4) {
            case 0:
                props = Prop("collider", "bool", "false") + ", " + sprite;
                break;
            case 1:
                props = sprite;
                break;
            case 2:
                props = Prop("body", "string", "\"Dynamic\"") + ", " + sprite;
                break;
            default:
                extra = R"(, "point": true)";
                break;
        }
        const int x = (i % columns) * 200, y = (i / columns) * 200;
        objects += (i ? ",\n" : "") + std::string(R"({"id": )") + std::to_string(i + 1) +
                   R"(, "name": "", "type": "", "x": )" + std::to_string(x) + R"(, "y": )" +
                   std::to_string(y) + R"(, "width": 100, "height": 100, "rotation": 0)" + extra +
                   R"(, "properties": [)" + props + "]}";
    }
    const std::string name = "big_" + std::to_string(count);
    std::ofstream(Root() / "Levels" / (name + ".tmj"))
        << R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": )"
        << columns * 2 << R"(, "height": )" << rows * 2
        << R"(, "tilewidth": 100, "tileheight": 100, "tilesets": [],
              "layers": [{"type": "objectgroup", "id": 1, "name": "Objects", "objects": [)"
        << objects << "]}]}";
    return "Levels/" + name;
}

engine::HostOptions Options() {
    engine::HostOptions options;
    options.assetsDir = Root().string();
    options.dataDir = (Root() / "data").string();
    options.logToFile = false;
    return options;
}

void BigMapLoad(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::HeadlessHost host(Options());
    const std::string map = WriteMap(count);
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
        host.Frame();
        state.ResumeTiming();
    }
    state.counters["objects"] = count;
    state.counters["us_per_object"] = benchmark::Counter(
        double(count) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

}  // namespace

// The other half: the level goes (the end of the frame destroys every object).
void BigMapUnload(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::HeadlessHost host(Options());
    const std::string map = WriteMap(count);
    engine::World& world = host.world();
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* root = LevelMapLoader::Load(world, map);
        // Played a step first, as in the game: Box2D's list of new shapes is
        // emptied by a step, and removing a shape scans that list.
        host.Frames(1, double(engine::Time::kFixedDeltaTime));
        state.ResumeTiming();
        if (!root) {
            state.SkipWithError(("the map " + map + " does not load").c_str());
            break;
        }
        world.UnloadScene();
        host.Frame();
    }
    state.counters["objects"] = count;
}

BENCHMARK(BigMapUnload)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BigMapLoad)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Root(), ec);
    return 0;
}
