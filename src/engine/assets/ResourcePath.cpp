/*
 * Checks resource paths in two stages: first the text alone, then the real location on disk. The
 * second is needed because a link can lead out of the root without any ".." in the path.
 */
#include "engine/assets/ResourcePath.h"

namespace engine {
namespace fs = std::filesystem;

bool ResourcePath::IsSafe(std::string_view path, std::string_view& why) {
    if (!path.empty() && path.front() == '/') {
        why = "absolute paths are not resources";
        return false;
    }
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        why = "backslash or NUL in the path";
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Only a whole part counts, so "a..b" passes while "a/../b" is refused.
        if (part == "..") {
            why = "'..' leaves the resource folder";
            return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool ResourcePath::IsInside(const fs::path& canonicalRoot, const fs::path& file) {
    std::error_code ec;
    fs::path canon = fs::weakly_canonical(file, ec);
    if (ec) return false;
    const std::string& root = canonicalRoot.native();
    const std::string& p = canon.native();
    if (p == root) return true;
    if (p.size() <= root.size() || p.compare(0, root.size(), root) != 0) return false;
    // With root "/game/assets", "/game/assets2/x" shares the prefix but has '2' where a slash must
    // be.
    return root.back() == '/' || p[root.size()] == '/';
}

}  // namespace engine
