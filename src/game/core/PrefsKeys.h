#pragma once
#include <string>

// Every key the game keeps in the persistent store.
class PrefsKeys {
  public:
    static inline const std::string FirstOpenTime = "first_open_time";
    static inline const std::string PlayerLight = "light";
    static inline const std::string PassLevel = "pass_level";
    static constexpr const char* Music = "music";
    static constexpr const char* Sound = "sound";

    static std::string LevelListPassLevelIndex(const std::string& levelListId) {
        return "pass_level_" + levelListId;
    }
    // Deaths on one level of a list since it was last won (absent means 0).
    static std::string LevelDeaths(const std::string& levelListId, int levelIndex) {
        return "deaths_" + levelListId + "_" + std::to_string(levelIndex);
    }
};
