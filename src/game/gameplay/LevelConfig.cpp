/*
 * Builds a level from its JSON asset. LoadResource reads the file and hands the parsed value to
 * FromJson, with the name that NameOf cuts from the path. A missing or empty map path rejects the
 * asset with null, while a bad setting only fills in problem and leaves the default setting.
 * Whether the map itself exists is not checked here.
 */
#include "game/gameplay/LevelConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

std::shared_ptr<const LevelConfig> LevelConfig::LoadResource(const std::string& path) {
    auto json = engine::Resources::LoadJson(path);
    if (!json) return nullptr;
    return FromJson(*json, NameOf(path), path + ".json");
}

std::shared_ptr<const LevelConfig> LevelConfig::FromJson(const nlohmann::json& json,
                                                         std::string name,
                                                         const std::string& file) {
    if (!json.is_object()) {
        engine::Log::Error(file + ": a level asset must be an object");
        return nullptr;
    }
    auto it = json.find("levelTemplate");
    if (it == json.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        engine::Log::Error(file + ": field 'levelTemplate': expected the map's resource path");
        return nullptr;
    }
    auto config = std::make_shared<LevelConfig>();
    config->name = std::move(name);
    config->levelTemplate = it->get<std::string>();
    if (auto s = json.find("setting"); s != json.end()) {
        // A value that is not a text, such as 3, counts as unknown just like a misspelt name. A
        // found setting points into the static table, so the config does not own it.
        const LevelSetting* setting =
            s->is_string() ? LevelSetting::Find(s->get_ref<const std::string&>()) : nullptr;
        if (setting) {
            config->setting = setting;
        } else {
            config->problem = file + ": field 'setting': unknown setting " + s->dump() +
                              " (known: " + LevelSetting::Names() + "); playing it in the " +
                              std::string(LevelSetting::Default().name);
            engine::Log::Warning(config->problem);
        }
    }
    return config;
}

std::string LevelConfig::NameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = base.rfind('.');
    // The test for dot > 0 keeps a name whose only dot comes first, such as ".json", from becoming
    // empty.
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    return base;
}
