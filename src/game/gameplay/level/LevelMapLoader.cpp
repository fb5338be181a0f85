#include "game/gameplay/level/LevelMapLoader.h"

#include <exception>

#include "engine/scene/World.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/level/LevelBuilder.h"
#include "game/gameplay/level/LevelClass.h"
#include "game/gameplay/level/TiledMapReader.h"

engine::GameObject* LevelMapLoader::Load(engine::World& world, const std::string& mapPath,
                                         engine::GameObject* parent, LevelProblems& problems,
                                         const LevelLoadOptions& options) {
    std::shared_ptr<TiledMap> map;
    try {
        map = TiledMapReader::Read(mapPath, problems);
        if (map) LevelClass::ApplyDefaults(*map, problems);
    } catch (const std::exception& e) {
        // The JSON library throws on a member of an unexpected type (a
        // "point" that is a text); such a map is broken, not a reason to stop.
        problems.Add("", "", std::string("a value has the wrong type (") + e.what() + ")");
        return nullptr;
    }
    if (!map || !problems.empty()) return nullptr;
    LevelBuilder builder(world, *map, problems, options);
    engine::GameObject* root = builder.Build(parent);
    // Built mid-frame, it would be drawn once before its Starts: a finish
    // hidden at the start shown, a rail missing.
    if (root) world.StartBeforeDrawn(*root);
    return root;
}

engine::GameObject* LevelMapLoader::Load(engine::World& world, const std::string& mapPath,
                                         engine::GameObject* parent,
                                         const LevelLoadOptions& options) {
    LevelProblems problems(TiledMapReader::MapFile(mapPath));
    return Load(world, mapPath, parent, problems, options);
}

LevelLoadOptions LevelLoadOptions::For(const LevelConfig& level) {
    LevelLoadOptions options;
    options.setting = level.setting;
    return options;
}
