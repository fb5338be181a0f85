/*
 * Takes an flock on a file in the data folder and keeps it by leaving the descriptor open. A
 * refused lock gives a message with the holder's process number, while other failures are logged
 * and let the game run unlocked.
 */
#include "engine/store/DataDirLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/log/Log.h"
#include "engine/store/DataDir.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::mutex& HeldMutex() {
    static std::mutex m;
    return m;
}
// Folders locked by this process; their descriptors stay open until exit.
std::set<std::string>& Held() {
    static std::set<std::string> held;
    return held;
}
}  // namespace

std::string DataDirLock::Acquire(const std::string& given) {
    std::string dir = given.empty() ? DataDir::Get() : given;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // One key for different spellings of a folder, such as a relative path or a symlink.
    const std::string key = fs::weakly_canonical(dir, ec).string();
    std::lock_guard lock(HeldMutex());
    // Must precede the open: flock through a second descriptor would be refused even in the
    // process that holds the lock.
    if (Held().count(key)) return {};

    const std::string path = dir + "/.lock";
    // Close-on-exec: a browser started from the game must not keep the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("DataDirLock: cannot open '" + path + "' (" + std::strerror(errno) +
                     "); running without the one-game-per-folder lock");
        return {};
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved because the calls below may overwrite errno.
        const int err = errno;
        char pid[32] = {};
        // One byte short of the buffer, which leaves room to read the holder's number only.
        ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (err == EWOULDBLOCK) {
            std::string owner = n > 0 ? std::string(pid, size_t(n)) : "";
            while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' '))
                owner.pop_back();
            return "the data folder '" + dir + "' is in use by another copy of the game" +
                   (owner.empty() ? "" : " (process " + owner + ")") +
                   "; close it first, or start this one with another --data-dir";
        }
        Log::Warning("DataDirLock: cannot lock '" + path + "' (" + std::strerror(err) +
                     "); running without the one-game-per-folder lock");
        return {};
    }
    // Who holds it, for the refused copy's message; the lock, not this text, decides.
    const std::string self = std::to_string(::getpid()) + "\n";
    // Truncated first, so that a shorter number leaves no digits of an older one.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, self.data(), self.size(), 0);
    // fd is deliberately not closed, since closing it would release the lock.
    Held().insert(key);
    return {};
}

}  // namespace engine
