/*
 * Finds resource files under one root folder, lists them, and loads JSON documents through a
 * shared cache. A request is checked as text, joined to the root, and then checked again on disk
 * with links followed. One mutex guards the root and the cache; it is not recursive, so public
 * methods resolve paths before taking it themselves. Files are parsed without the lock.
 */
#include "engine/assets/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "BuildSettings.h"
#include "engine/assets/ResourcePath.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct ResourceState {
    std::mutex mutex;
    bool rootSet = false;
    fs::path root;
    fs::path canonicalRoot;
    // By full file path; parse failures stay cached as null so that a broken
    // file is reported once, not on every load.
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> json;
};
ResourceState& State() {
    static ResourceState s;
    return s;
}

fs::path DefaultRoot() {
    char buf[4096];
    // readlink writes no terminating NUL, so the string below is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        fs::path beside = fs::path(std::string(buf, size_t(n))).parent_path() / "assets";
        std::error_code ec;
        if (fs::is_directory(beside, ec)) return beside;
    }
    // Without an assets folder beside the executable, the folder set at build time is used, or
    // else "assets" relative to the working directory.
    return build::kSourceAssetsDir.empty() ? fs::path("assets")
                                           : fs::path(std::string(build::kSourceAssetsDir));
}

// The caller must hold the mutex. Changing the root also empties the cache, so documents are read
// anew; those already handed out live on through their shared pointers.
void SetRootLocked(ResourceState& s, fs::path root) {
    std::error_code ec;
    s.root = std::move(root);
    s.canonicalRoot = fs::weakly_canonical(fs::absolute(s.root, ec), ec);
    s.rootSet = true;
    s.json.clear();
}

fs::path CanonicalRoot() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The default root is worked out on first use, unless SetRoot came earlier. The result is
    // returned by value, so callers can use it after the lock is gone.
    if (!s.rootSet) SetRootLocked(s, DefaultRoot());
    return s.canonicalRoot;
}

bool Refuse(std::string_view path, std::string_view why) {
    Log::Error("Resources: refused path '" + std::string(path) + "': " + std::string(why));
    return false;
}

// The checked full path of folder-or-file path under the root, or empty.
fs::path Locate(std::string_view path, const fs::path& root) {
    std::string_view why;
    if (!ResourcePath::IsSafe(path, why)) {
        Refuse(path, why);
        return {};
    }
    return path.empty() ? root : root / fs::path(std::string(path));
}

// An empty list accepts every file. Extensions include the dot and are compared case-sensitively.
bool HasExtension(const fs::path& p, const std::vector<std::string>& exts) {
    if (exts.empty()) return true;
    std::string ext = p.extension().string();
    return std::find(exts.begin(), exts.end(), ext) != exts.end();
}
}  // namespace

void Resources::SetRoot(std::string root) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    SetRootLocked(s, fs::path(std::move(root)));
}

std::string Resources::Root() {
    return CanonicalRoot().string();
}

// Returns the first existing regular file, or an empty string. A missing file is not logged; a
// refused path is.
std::string Resources::ResolveFile(std::string_view path, const std::vector<std::string>& exts) {
    const fs::path root = CanonicalRoot();
    fs::path base = Locate(path, root);
    if (base.empty() || path.empty()) return {};
    std::vector<fs::path> candidates;
    // For {".json"}, "maps/a.json" is tried as it stands and then as "maps/a.json.json", while
    // "maps/a" gives only "maps/a.json". Extensions are appended, never substituted, so "a.b"
    // becomes "a.b.json". Their order in exts is the order of preference.
    if (HasExtension(base, exts) && !exts.empty()) candidates.push_back(base);
    for (const std::string& ext : exts) candidates.emplace_back(base.native() + ext);
    for (const fs::path& c : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(c, ec)) continue;
        if (!ResourcePath::IsInside(root, c)) {
            Refuse(path, "it leads outside the resource folder");
            return {};
        }
        return c.string();
    }
    return {};
}

// Returns the cached document or reads it. A file that is not found gives null without being
// cached, so it can be picked up once it appears.
std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    std::string file = ResolveFile(path, {".json"});
    if (file.empty()) return nullptr;
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.json.find(file); it != s.json.end()) return it->second;
    }
    // The lock is released while reading, so two threads may parse the same file at once; the
    // later result replaces the earlier, and both stay usable.
    std::shared_ptr<const nlohmann::json> doc;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Resources: cannot read " + file);
    } else {
        try {
            doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(in));
        } catch (const nlohmann::json::exception& e) {
            Log::Error("Resources: " + file + ": " + e.what());
        }
    }
    std::lock_guard lock(s.mutex);
    s.json[file] = doc;
    return doc;
}

// Lists one folder without descending into subfolders. Results are resource paths without
// extension, ready to be passed back to the loaders.
std::vector<std::string> Resources::ListFolder(std::string_view folder,
                                               const std::vector<std::string>& exts) {
    const fs::path root = CanonicalRoot();
    fs::path dir = Locate(folder, root);
    std::vector<std::string> out;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return out;
    if (!ResourcePath::IsInside(root, dir)) {
        Refuse(folder, "it leads outside the resource folder");
        return out;
    }
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    // "maps" and "maps/" both give "maps/a"; the root folder gives just "a".
    if (!prefix.empty()) prefix += '/';
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const fs::path& p = entry.path();
        std::string name = p.filename().string();
        if (name.empty() || name.front() == '.') continue;
        if (!entry.is_regular_file(ec) || !HasExtension(p, exts)) continue;
        if (!ResourcePath::IsInside(root, p)) continue;  // a link out; loading it would be refused
        out.push_back(prefix + p.stem().string());
    }
    // Directory order is unspecified, and unique only removes neighbours. Duplicates arise when
    // "a.png" and "a.jpg" both become "a".
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<Resources::JsonAsset> Resources::LoadAllJson(std::string_view folder) {
    std::vector<JsonAsset> out;
    // Files that fail to load are left out; the others keep the sorted order.
    for (std::string& path : ListFolder(folder, {".json"}))
        if (auto doc = LoadJson(path)) out.push_back({std::move(path), std::move(doc)});
    return out;
}

void Resources::ClearCache() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.json.clear();
}

}  // namespace engine
