#pragma once
#include <memory>
#include <string>
#include <vector>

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

    // The assets folder: the given one, else the first of
    // AssetsDirCandidates() that exists (the first candidate when none does).
    static std::string FindAssetsDir(const std::string& given);
    // Where the game looks for its assets when none are given: beside the
    // executable, in the installed data folder, and in a development build
    // also the source tree's.
    static std::vector<std::string> AssetsDirCandidates();

  private:
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace engine
