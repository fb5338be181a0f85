// Level maps in Tiled's JSON form, with a tileset of their own: read, build
// with every game and engine component registered, run two frames (the
// shapes reach the physics world), unload.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "engine/app/EngineSetup.h"
#include "engine/assets/JsonQuick.h"
#include "engine/assets/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/DataDir.h"
#include "game/gameplay/level/LevelMapLoader.h"
#include "game/gameplay/level/LevelProblems.h"

namespace {
namespace fs = std::filesystem;

// A copy of the real resource folder, so that a fuzzed map can name the
// shipped tilesets, sprites and prefabs as well as its own tileset.
const fs::path& Root() {
    static const fs::path root = [] {
        fs::path r = fuzz::ScratchDir() / "assets";
        fs::remove_all(r);
        fs::copy(TRAPWISE_ASSETS_DIR, r, fs::copy_options::recursive);
        return r;
    }();
    return root;
}
// Equal and of the same type all through (1, 1u and 1.0 compare equal).
bool SameTyped(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto& [key, value] : a.items())
            if (!b.contains(key) || !SameTyped(value, b[key])) return false;
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameTyped(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
        return false;
    return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    engine::Resources::SetRoot(Root().string());
    engine::DataDir::Set(fuzz::ScratchDir().string());
    engine::RegisterEngineComponents();
    return 0;
}

// Parts: the map ("Levels/Maps/fuzz.tmj"), then a tileset beside it ("fuzz.tsj").
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parts = fuzz::SplitParts(data, size, 2);
    // The map reader's quick JSON reader must read what it takes exactly as
    // the library does (it leaves everything else to the library).
    for (const std::string& text : parts) {
        nlohmann::json quick;
        if (engine::ReadJsonQuick(text, quick) && !SameTyped(quick, nlohmann::json::parse(text)))
            __builtin_trap();
    }
    // The reader keeps parsed files while their time stays the same, and two
    // runs may fall in one tick of the file system's clock: a time of each
    // run's own makes it read this run's files.
    static int64_t run = 0;
    const auto stamp = fs::file_time_type(std::chrono::seconds(1'000'000'000 + ++run));
    for (auto [name, bytes] :
         {std::pair{"fuzz.tmj", &parts[0]}, std::pair{"fuzz.tsj", &parts[1]}}) {
        const fs::path file = Root() / "Levels" / "Maps" / name;
        fuzz::WriteFile(file, *bytes);
        fs::last_write_time(file, stamp);
    }
    engine::Resources::ClearCache();

    auto world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    engine::SetUpWorld(*world, /*silentAudio=*/true);
    LevelProblems problems("Levels/Maps/fuzz.tmj", /*quiet=*/true);
    if (LevelMapLoader::Load(*world, "Levels/Maps/fuzz", nullptr, problems)) {
        world->Frame(1.0 / 60.0);
        world->Frame(1.0 / 60.0);
    }
    world->UnloadScene();
    world->Frame(1.0 / 60.0);
    world.reset();
    engine::World::SetCurrent(nullptr);
    return 0;
}
