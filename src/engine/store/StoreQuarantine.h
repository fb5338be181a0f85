#pragma once
#include <string>

namespace engine {

// Moves a broken store file aside, never deleting it, so that the player's
// data can still be rescued by hand.
class StoreQuarantine {
  public:
    // Renames path (and its journal, if any) to
    // "<path>.corrupt-<UTC yyyyMMddTHHmmss>", adding "-<n>" when that name is
    // taken. Returns the new name, or empty with error set.
    static std::string MoveAside(const std::string& path, std::string& error);
};

}  // namespace engine
