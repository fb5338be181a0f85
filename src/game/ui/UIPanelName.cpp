/*
 * Turns panel values into text and back by scanning one shared table, so a listed name survives
 * the round trip.
 */
#include "game/ui/UIPanelName.h"

#include <array>
#include <utility>

namespace {
// Keep the size equal to the number of rows: a spare slot would pair an empty name with value 0,
// and ParseUIPanelName would then accept empty text.
constexpr std::array<std::pair<std::string_view, UIPanelName>, 15> kNames = {{
    {"None", UIPanelName::None},
    {"Home", UIPanelName::Home},
    {"Game", UIPanelName::Game},
    {"LevelList", UIPanelName::LevelList},
    {"GameSuccess", UIPanelName::GameSuccess},
    {"GameFailure", UIPanelName::GameFailure},
    {"Splash", UIPanelName::Splash},
    {"VersionTip", UIPanelName::VersionTip},
    {"NetworkError", UIPanelName::NetworkError},
    {"Pause", UIPanelName::Pause},
    {"Tip", UIPanelName::Tip},
    {"Store", UIPanelName::Store},
    {"Settings", UIPanelName::Settings},
    {"Test", UIPanelName::Test},
    {"Language", UIPanelName::Language},
}};
}  // namespace

std::string ToString(UIPanelName name) {
    for (auto& [text, value] : kNames)
        if (value == name) return std::string(text);
    // A value without a row, such as 0, becomes "0", which ParseUIPanelName does not read back.
    return std::to_string(int32_t(name));
}

std::optional<UIPanelName> ParseUIPanelName(std::string_view text) {
    // The match is exact and case-sensitive: "Pause" gives Pause, while "pause" and "9" give
    // nothing.
    for (auto& [n, value] : kNames)
        if (n == text) return value;
    return std::nullopt;
}
