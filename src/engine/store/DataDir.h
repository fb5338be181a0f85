#pragma once
#include <string>

namespace engine {

// Where the player's data lives. In order: the directory the host was given
// (--data-dir), the TRAPWISE_DATA_DIR environment variable, SDL's per-user
// preference folder. Never ends with a slash.
class DataDir {
  public:
    static std::string Get();
    // Empty clears the override.
    static void Set(std::string dir);
};

}  // namespace engine
