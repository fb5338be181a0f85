#pragma once
#include <string>

namespace engine {

// Where the player's data lives. In order: the directory the host was given
// (--data-dir), the TRAPWISE_DATA_DIR environment variable, the per-user data
// folder $XDG_DATA_HOME/trapwise (~/.local/share/trapwise). Never ends with a
// slash.
class DataDir {
  public:
    static std::string Get();
    // Empty clears the override.
    static void Set(std::string dir);
    // Where caches go (files the game can make again): inside a data folder
    // given by option or environment, else $XDG_CACHE_HOME/trapwise
    // (~/.cache/trapwise).
    static std::string CacheDir();

    // The per-user folders under these bases; the folder older versions kept
    // their data in (SDL's Trapwise/Trapwise under the data base) is moved to
    // the new place first, whole, when only it exists. Empty when no base.
    static std::string DefaultDataDir();
    static std::string DefaultCacheDir();
};

}  // namespace engine
