/*
 * Turns a JSON object into a checked panel configuration. LoadResource fetches the JSON and hands
 * it to FromJson, which checks the fields in turn and stops at the first bad one with one log
 * line, so a caller gets a complete configuration or null.
 */
#include "game/ui/UIPanelConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonNumber.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace {
bool Fail(const std::string& file, const std::string& what) {
    engine::Log::Error("Panel configuration " + file + ": " + what);
    return false;
}

// Takes a name or a whole number. When it returns false, out may already hold the cast number, so
// the caller must drop it, as FromJson does with the whole configuration.
bool ReadName(const nlohmann::json& v, UIPanelName& out) {
    if (v.is_string()) {
        auto parsed = ParseUIPanelName(v.get_ref<const std::string&>());
        if (!parsed) return false;
        out = *parsed;
        return true;
    }
    if (int n = 0; v.is_number_integer() && engine::JsonNumber::Read(v, n).empty()) {
        // The cast alone would also take a number that names no panel; turning it to text and
        // parsing that back is the check.
        out = UIPanelName(n);
        return ParseUIPanelName(ToString(out)).has_value();
    }
    return false;
}
}  // namespace

std::shared_ptr<const UIPanelConfig> UIPanelConfig::LoadResource(const std::string& path) {
    auto json = engine::Resources::LoadJson(path);
    if (!json) return nullptr;
    return FromJson(*json, path);
}

std::shared_ptr<const UIPanelConfig> UIPanelConfig::FromJson(const nlohmann::json& json,
                                                             const std::string& file) {
    if (!json.is_object()) {
        Fail(file, "expected an object with panelName, assetName and tag");
        return nullptr;
    }
    auto config = std::make_shared<UIPanelConfig>();
    auto name = json.find("panelName");
    // None stands for no panel, so it is refused even when it parses.
    if (name == json.end() || !ReadName(*name, config->panelName) ||
        config->panelName == UIPanelName::None) {
        Fail(file, "field 'panelName': expected the name of a panel");
        return nullptr;
    }
    auto asset = json.find("assetName");
    if (asset == json.end() || !asset->is_string() ||
        asset->get_ref<const std::string&>().empty()) {
        Fail(file, "field 'assetName': expected the panel asset's file name");
        return nullptr;
    }
    config->assetName = asset->get<std::string>();
    // tag may be left out and then stays empty, but a tag that is not text refuses the whole file.
    if (auto tag = json.find("tag"); tag != json.end()) {
        if (!tag->is_string()) {
            Fail(file, "field 'tag': expected text");
            return nullptr;
        }
        config->tag = tag->get<std::string>();
    }
    return config;
}
