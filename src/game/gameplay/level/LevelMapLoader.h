#pragma once
#include <string>

#include "game/gameplay/level/LevelProblems.h"

class LevelConfig;
class LevelSetting;

namespace engine {
class GameObject;
class World;
}  // namespace engine

struct LevelLoadOptions {
    // The component on the level's root; it reads the map's own custom
    // properties. Empty: none.
    std::string rootClass = "BaseLevel";
    // Draws the map's backdrop, decoration and ground tiles in this
    // setting's pictures. Null: as the map names them.
    const LevelSetting* setting = nullptr;

    // How a level asset's map is built in the game: in its setting.
    static LevelLoadOptions For(const LevelConfig& level);
};

// Builds a level instance from its Tiled map (see docs/LEVELS.md for the
// mapping). Like a prefab, every object and component is made first, then
// every component reads its fields, and only then do Awake and OnEnable run.
class LevelMapLoader {
  public:
    // mapPath: the map's resource path ("Levels/Maps/level_01", ".tmj" may be
    // given). Returns the level's root, or null after adding each problem to
    // problems; nothing of a failed build stays in the scene.
    static engine::GameObject* Load(engine::World& world, const std::string& mapPath,
                                    engine::GameObject* parent, LevelProblems& problems,
                                    const LevelLoadOptions& options = {});
    // The same, with problems written to the log only.
    static engine::GameObject* Load(engine::World& world, const std::string& mapPath,
                                    engine::GameObject* parent = nullptr,
                                    const LevelLoadOptions& options = {});
};
