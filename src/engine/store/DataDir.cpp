#include "engine/store/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct DataDirState {
    std::mutex mutex;
    std::string overrideDir;
    std::string dataDir;  // the default, found (and moved) once
};
DataDirState& State() {
    static DataDirState s;
    return s;
}
std::string StripSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string Home() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// An XDG base folder: the variable when it holds an absolute path, else the
// home-relative default.
fs::path XdgBase(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && v[0] == '/') return v;
    std::string home = Home();
    return home.empty() ? fs::path() : fs::path(home) / fallback;
}

bool MakeFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

// Moves the folder of older versions to its new place, whole and in one step,
// before anything opens a file in either. Returns the folder to use.
fs::path MoveOldDataDir(const fs::path& base, const fs::path& dir) {
    const fs::path old = base / "Trapwise" / "Trapwise";
    std::error_code ec;
    if (fs::exists(dir, ec) || !fs::is_directory(old, ec)) return dir;
    fs::rename(old, dir, ec);
    if (ec) {
        // Never start over beside the player's saves: keep using them there.
        Log::Warning("DataDir: cannot move " + old.string() + " to " + dir.string() + " (" +
                     ec.message() + "); the data stays in " + old.string());
        return old;
    }
    Log::Info("DataDir: moved " + old.string() + " to " + dir.string());
    fs::remove(old.parent_path(), ec);  // only when empty
    // The drawn art lives in the cache folder now; it is made again there.
    fs::remove_all(dir / "raster-cache", ec);
    return dir;
}
}  // namespace

std::string DataDir::DefaultDataDir() {
    fs::path base = XdgBase("XDG_DATA_HOME", ".local/share");
    if (base.empty()) return {};
    fs::path dir = MoveOldDataDir(base, base / "trapwise");
    if (!MakeFolder(dir)) return {};
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    return dir.string();
}

std::string DataDir::DefaultCacheDir() {
    fs::path base = XdgBase("XDG_CACHE_HOME", ".cache");
    return base.empty() ? std::string() : (base / "trapwise").string();
}

std::string DataDir::Get() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.overrideDir.empty()) return s.overrideDir;
    if (const char* env = std::getenv("TRAPWISE_DATA_DIR"); env && *env) return StripSlash(env);
    if (s.dataDir.empty()) {
        s.dataDir = DefaultDataDir();
        if (s.dataDir.empty()) {
            // No home folder to be found: keep the data next to the process
            // rather than losing it.
            Log::Warning("DataDir: no user data folder (no HOME), using ./trapwise-data");
            s.dataDir = "trapwise-data";
        }
    }
    return s.dataDir;
}

std::string DataDir::CacheDir() {
    bool given = false;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        const char* env = std::getenv("TRAPWISE_DATA_DIR");
        given = !s.overrideDir.empty() || (env && *env);
    }
    // A folder given for a test or a second profile keeps its caches with it.
    return given ? Get() : DefaultCacheDir();
}

void DataDir::Set(std::string dir) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.overrideDir = StripSlash(std::move(dir));
    s.dataDir.clear();  // found again next time, as the environment says then
}

}  // namespace engine
