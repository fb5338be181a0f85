#pragma once
#include <string>

namespace engine {

// One game per data folder: an exclusive lock on "<dir>/.lock", held until
// the process ends. The kernel drops it when the process dies however it
// dies, so a killed game never leaves a stale lock behind.
class DataDirLock {
  public:
    // Locks dir (empty: DataDir::Get()). Empty on success, or when the folder
    // cannot be locked at all (the store then reports what it can't write);
    // else the one line to show: the folder is in use by another copy.
    // Locking a folder this process holds already succeeds.
    static std::string Acquire(const std::string& dir);
};

}  // namespace engine
