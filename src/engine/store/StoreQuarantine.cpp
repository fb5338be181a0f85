/*
 * Moves a broken store file, then its side files, to one free stamped name. Taken guards the name
 * before the first rename.
 */
#include "engine/store/StoreQuarantine.h"

#include <ctime>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {
// Looks at the link itself, so a dangling symlink also counts as taken.
bool Taken(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
    return buf;
}
}  // namespace

std::string StoreQuarantine::MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    // The journal's future name must be free too, since a POSIX rename replaces an existing file.
    // A second move within the same second gets "-1".
    for (int n = 1; Taken(target) || Taken(target + "-journal"); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A journal left next to a fresh file would be played into it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (!Taken(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            // By now the store file itself has moved, even though the result is empty. suffix + 1
            // skips the dash: "-wal" reads as "wal".
            error = "its " + std::string(suffix + 1) + " file stays: " + ec.message();
            return {};
        }
    }
    return target;
}

}  // namespace engine
