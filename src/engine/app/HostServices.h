#pragma once
#include <memory>
#include <string>

namespace engine {

class KeyValueStore;

struct HostOptions {
    std::string assetsDir;  // empty: next to the executable, else the source tree's
    std::string dataDir;    // empty: TRAPWISE_DATA_DIR or the per-user folder
    bool logToFile = true;  // "<data dir>/trapwise.log"
};

// What both hosts set up before the game boots and take down after it: the
// resource root, the data directory, the store bound to PlayerPrefs, the log
// file. Lives as long as the host.
class HostServices {
public:
    explicit HostServices(const HostOptions& options);
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    KeyValueStore& store() { return *store_; }

    // The assets folder: the given one, else "assets" beside the executable or
    // in the installed data folder, else the source tree's.
    static std::string FindAssetsDir(const std::string& given);

private:
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace engine
