#include "game/gameplay/level/LevelMapLoader.h"

#include "game/gameplay/level/LevelBuilder.h"
#include "game/gameplay/level/TiledMapReader.h"

engine::GameObject* LevelMapLoader::Load(engine::World& world, const std::string& mapPath,
                                         engine::GameObject* parent, LevelProblems& problems,
                                         const LevelLoadOptions& options) {
    auto map = TiledMapReader::Read(mapPath, problems);
    if (!map || !problems.empty()) return nullptr;
    LevelBuilder builder(world, *map, problems, options);
    return builder.Build(parent);
}

engine::GameObject* LevelMapLoader::Load(engine::World& world, const std::string& mapPath,
                                         engine::GameObject* parent) {
    LevelProblems problems(TiledMapReader::MapFile(mapPath));
    return Load(world, mapPath, parent, problems);
}
