// Prefab documents: parse, build with every engine component registered, run
// a frame, copy the live instance, tear it all down.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/app/EngineSetup.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/DataDir.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    // Sprites, clips and other prefabs named by a fuzzed prefab resolve against
    // the real resource folder, so references that exist are followed too.
    engine::Resources::SetRoot(TRAPWISE_ASSETS_DIR);
    engine::DataDir::Set(fuzz::ScratchDir().string());
    engine::RegisterEngineComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return -1;  // the parser's own errors are not ours to grow
    auto prefab = engine::Prefab::FromJson(std::make_shared<const nlohmann::json>(std::move(doc)),
                                           "fuzz/prefab.json");
    if (!prefab) return 0;

    auto world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    engine::SetUpWorld(*world, /*silentAudio=*/true);
    if (engine::GameObject* root = engine::Instantiate(*world, *prefab)) {
        world->Frame(1.0 / 60.0);
        if (engine::GameObject* copy = engine::Instantiate(*world, *root)) world->Destroy(copy);
        world->Destroy(root);
    }
    world->Frame(1.0 / 60.0);
    world.reset();
    engine::World::SetCurrent(nullptr);
    return 0;
}
