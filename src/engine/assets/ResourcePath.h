#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// Turns a resource path into a file path under the resource root, refusing
// anything that could lead outside it.
class ResourcePath {
  public:
    // Syntax only: relative, no "..", no backslash or NUL. Sets why on refusal.
    static bool IsSafe(std::string_view path, std::string_view& why);
    // True when the file, with every link followed, lies inside the root
    // (both canonical). A missing file counts as inside when its folder is.
    static bool IsInside(const std::filesystem::path& canonicalRoot,
                         const std::filesystem::path& file);
};

}  // namespace engine
