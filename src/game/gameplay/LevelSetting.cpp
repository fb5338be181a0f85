/*
 * Holds the fixed table of settings and finds each setting's own version of a picture. The table
 * is built on first use and its first entry is the default. IsDefault compares addresses, so
 * settings must be passed as references or pointers into the table; a copy of the meadow would not
 * count as the default.
 */
#include "game/gameplay/LevelSetting.h"

#include "engine/assets/Resources.h"

namespace {

// The folders whose pictures a setting redraws.
constexpr std::string_view kRedrawn[] = {"Art/Background/", "Art/Decor/", "Art/Tiles/"};
constexpr std::string_view kArt = "Art/";

}  // namespace

const std::vector<LevelSetting>& LevelSetting::All() {
    static const std::vector<LevelSetting> settings = {
        {"meadow", "Audio/bgm"},
        {"dusk", "Audio/bgm_dusk"},
        {"snow", "Audio/bgm_snow"},
    };
    return settings;
}

const LevelSetting& LevelSetting::Default() {
    return All().front();
}

const LevelSetting* LevelSetting::Find(std::string_view name) {
    for (const LevelSetting& s : All())
        if (s.name == name) return &s;
    return nullptr;
}

std::string LevelSetting::Names() {
    std::string out;
    for (const LevelSetting& s : All()) {
        if (!out.empty()) out += ", ";
        out += s.name;
    }
    return out;
}

std::string LevelSetting::Picture(const std::string& resource) const {
    if (IsDefault()) return resource;
    for (std::string_view folder : kRedrawn) {
        if (resource.compare(0, folder.size(), folder) != 0) continue;
        // For dusk, "Art/Decor/tree" becomes "Art/Settings/dusk/Decor/tree"; if no .svg or .png is
        // found there, the shared picture is kept.
        std::string own = "Art/Settings/" + std::string(name) + "/" + resource.substr(kArt.size());
        return engine::Resources::ResolveFile(own, {".svg", ".png"}).empty() ? resource : own;
    }
    return resource;
}
