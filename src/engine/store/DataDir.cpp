#include "engine/store/DataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>

#include "engine/log/Log.h"

namespace engine {
namespace {
struct DataDirState {
    std::mutex mutex;
    std::string overrideDir;
    std::string prefPath;  // cached: SDL creates the folder on every call
};
DataDirState& State() {
    static DataDirState s;
    return s;
}
std::string StripSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}
}  // namespace

std::string DataDir::Get() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.overrideDir.empty()) return s.overrideDir;
    if (const char* env = std::getenv("TRAPWISE_DATA_DIR"); env && *env) return StripSlash(env);
    if (s.prefPath.empty()) {
        if (char* p = SDL_GetPrefPath("Trapwise", "Trapwise")) {
            s.prefPath = StripSlash(p);
            SDL_free(p);
        } else {
            // No home folder to be found: keep the data next to the process
            // rather than losing it.
            Log::Warning(std::string("DataDir: no user data folder (") + SDL_GetError() +
                         "), using ./trapwise-data");
            s.prefPath = "trapwise-data";
        }
    }
    return s.prefPath;
}

void DataDir::Set(std::string dir) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.overrideDir = StripSlash(std::move(dir));
}

}  // namespace engine
