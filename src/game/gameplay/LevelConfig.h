#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/gameplay/LevelSetting.h"

// One level: which map to build, where it takes place and the phrase keys of
// its texts. An asset is a JSON file, by convention under "Levels/Config/":
//   {"levelTemplate": "Levels/Maps/level_01", "setting": "dusk"}
// Its file name ("level_01") is the asset's name, the level's identifier.
//
// `levelTemplate` is the resource path (no extension) of the level's Tiled
// map (".tmj"); the level map loader builds a BaseLevel tree from it.
// `setting` (optional, meadow when absent) picks the backdrop, ground tiles
// and music; an unknown one warns once and plays the meadow.
class LevelConfig {
  public:
    std::string name;           // asset name, e.g. "level_01"
    std::string levelTemplate;  // map resource path, e.g. "Levels/Maps/level_01"
    const LevelSetting* setting = &LevelSetting::Default();  // never null
    // What the asset got wrong but the level survives (an unknown setting),
    // as the warning said it; empty when nothing. The level checker reports it.
    std::string problem;

    // "level/<name>/desc" and "level/<name>/tip".
    std::string LevelDesc() const { return "level/" + name + "/desc"; }
    std::string LevelTip() const { return "level/" + name + "/tip"; }

    // For ResManager::Load<LevelConfig>. Null when the file is missing (the
    // caller reports that) or broken (one line here naming the file).
    static std::shared_ptr<const LevelConfig> LoadResource(const std::string& path);
    static std::vector<std::string> ResourceExtensions() { return {".json"}; }

    // Null after one line naming file when json is not a level asset.
    static std::shared_ptr<const LevelConfig> FromJson(const nlohmann::json& json, std::string name,
                                                       const std::string& file);
    // The file name without folders: "Levels/Config/level_01" -> "level_01".
    static std::string NameOf(const std::string& path);
};
