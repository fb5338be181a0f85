#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/ui/UIPanelName.h"

// What the panel stack knows of one panel. An asset is a JSON file under
// "UIPanel/Config":
//   {"panelName": "Splash", "assetName": "UIPanel_Splash", "tag": "闪屏页"}
// panelName is a UIPanelName by name (or its number); tag is the page name
// reported to analytics.
class UIPanelConfig {
  public:
    UIPanelName panelName = UIPanelName::None;
    std::string assetName;
    std::string tag;

    // The resource path of the panel asset.
    std::string assetPath() const { return "UIPanel/Panel/" + assetName; }

    // For ResManager::Load<UIPanelConfig>. Null when the file is missing (the
    // caller reports that) or is not a panel configuration (one line here).
    static std::shared_ptr<const UIPanelConfig> LoadResource(const std::string& path);
    static std::vector<std::string> ResourceExtensions() { return {".json"}; }
    // Null after one line naming file when json is not a panel configuration.
    static std::shared_ptr<const UIPanelConfig> FromJson(const nlohmann::json& json,
                                                         const std::string& file);
};
