/*
 * Reads the ordered list of levels from JSON. A wrong listType or levelList rejects the whole
 * asset with null, but a bad entry costs only itself: FromJson loads each path through LevelConfig
 * and puts a placeholder where that fails. The result holds one non-null level per entry, in the
 * file's order.
 */
#include "game/gameplay/LevelListConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonNumber.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "game/core/ResManager.h"

std::shared_ptr<const LevelListConfig> LevelListConfig::LoadResource(const std::string& path) {
    auto json = engine::Resources::LoadJson(path);
    if (!json) return nullptr;
    return FromJson(*json, path + ".json");
}

std::shared_ptr<const LevelListConfig> LevelListConfig::FromJson(const nlohmann::json& json,
                                                                 const std::string& file) {
    if (!json.is_object()) {
        engine::Log::Error(file + ": a level list must be an object");
        return nullptr;
    }
    auto list = std::make_shared<LevelListConfig>();
    if (auto it = json.find("listType"); it != json.end()) {
        // An integer must read without error and be 0; any other value must equal the text
        // "Normal", so 0.0 and "normal" are both refused.
        int type = -1;
        if (!(it->is_number_integer() && engine::JsonNumber::Read(*it, type).empty() &&
              type == 0) &&
            *it != "Normal") {
            engine::Log::Error(file + ": field 'listType': expected \"Normal\" or 0");
            return nullptr;
        }
    }
    auto levels = json.find("levelList");
    if (levels == json.end() || !levels->is_array()) {
        engine::Log::Error(file + ": field 'levelList': expected a list of level asset paths");
        return nullptr;
    }
    for (const auto& entry : *levels) {
        std::string path = entry.is_string() ? entry.get<std::string>() : std::string();
        std::shared_ptr<const LevelConfig> level;
        if (!path.empty()) level = LevelConfig::LoadResource(path);
        if (!level) {
            // The list's size is this entry's index, since each earlier entry added one level. A
            // path that failed is loaded again: if its JSON loads, FromJson has already logged why
            // it was refused, so only otherwise is it reported missing.
            if (path.empty())
                engine::Log::Error(file + ": field 'levelList': entry " +
                                   std::to_string(list->levelList.size()) +
                                   " is not a level asset path");
            else if (!engine::Resources::LoadJson(path))
                ResManager::ReportMissing(path);
            // Its levelTemplate stays empty, which FromJson never accepts, so a placeholder can be
            // told from a loaded level.
            auto placeholder = std::make_shared<LevelConfig>();
            placeholder->name = LevelConfig::NameOf(path);
            level = placeholder;
        }
        list->levelList.push_back(std::move(level));
    }
    return list;
}
