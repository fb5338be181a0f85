#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Names every panel of the game. There is no value 0.
enum class UIPanelName : int32_t {
    None = -1,
    Home = 1,  // no panel uses it
    Game = 2,
    LevelList = 3,
    GameSuccess = 4,
    GameFailure = 5,
    Splash = 6,
    VersionTip = 7,
    NetworkError = 8,
    Pause = 9,
    Tip = 10,
    Store = 11,
    Settings = 12,
    Test = 13,
    Language = 14,
};

// The value's name ("LevelList"), or its number for a value outside the list.
std::string ToString(UIPanelName name);
// From a name ("Pause") or nothing.
std::optional<UIPanelName> ParseUIPanelName(std::string_view text);
