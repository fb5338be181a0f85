#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/gameplay/LevelConfig.h"

enum class LevelListType { Normal = 0 };

// The ordered list of levels; a level's index here is its level index. An
// asset is a JSON file naming the level assets by resource path:
//   {"listType": "Normal", "levelList": ["Levels/Config/level_01", ...]}
class LevelListConfig {
  public:
    LevelListType listType = LevelListType::Normal;
    std::vector<std::shared_ptr<const LevelConfig>> levelList;

    // "level_list_<listType as a number>": the key of its progress.
    std::string Id() const { return "level_list_" + std::to_string(int(listType)); }

    // For ResManager::Load<LevelListConfig>. A level asset that does not
    // load keeps its place with a line naming it (so later levels keep
    // their indices and the progress stays theirs) and fails when played.
    static std::shared_ptr<const LevelListConfig> LoadResource(const std::string& path);
    static std::vector<std::string> ResourceExtensions() { return {".json"}; }
    static std::shared_ptr<const LevelListConfig> FromJson(const nlohmann::json& json,
                                                           const std::string& file);
};
