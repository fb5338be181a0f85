/*
 * Brings up the process-wide state a host relies on and takes it down again. The constructor picks
 * the resource root, then the data directory, then the log file inside it, and last creates the
 * store and lends it to PlayerPrefs as a raw pointer. The destructor withdraws that pointer before
 * store_ is freed, so PlayerPrefs is not left bound to a dead store.
 */
#include "engine/app/HostServices.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "BuildSettings.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
fs::path ExecutableDir() {
    // An unreadable link yields an empty path, which makes the caller skip the folders around the
    // executable.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}
}  // namespace

std::vector<std::string> HostServices::AssetsDirCandidates() {
    std::vector<std::string> out;
    if (fs::path exeDir = ExecutableDir(); !exeDir.empty()) {
        for (const fs::path& p :
             {exeDir / "assets", exeDir / ".." / "share" / "games" / "trapwise" / "assets",
              exeDir / ".." / "share" / "trapwise" / "assets"})
            out.push_back(p.lexically_normal().string());
    }
    // Only a developer's build may look into the tree it was built from: an
    // installed game must not pick up whatever lies there.
    if (!build::kSourceAssetsDir.empty()) out.emplace_back(build::kSourceAssetsDir);
    return out;
}

std::string HostServices::FindAssetsDir(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    std::vector<std::string> candidates = AssetsDirCandidates();
    // With ec, is_directory answers false on an error instead of throwing, so an unreadable
    // candidate is passed over.
    for (const std::string& candidate : candidates)
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    return candidates.empty() ? std::string("assets") : candidates.front();
}

HostServices::HostServices(const HostOptions& options) {
    Resources::SetRoot(FindAssetsDir(options.assetsDir));
    // Must precede DataDir::Get() below, or the log path would not use the given folder.
    if (!options.dataDir.empty()) DataDir::Set(options.dataDir);
    if (options.logToFile) Log::SetFile(DataDir::Get() + "/trapwise.log");
    store_ = std::make_unique<KeyValueStore>(KeyValueStore::DefaultPath(), MakePlatformStoreSync());
    PlayerPrefs::Bind(store_.get());
}

HostServices::~HostServices() {
    // Changes a failed save left waiting get one last try at the way out.
    if (store_->problem() != SaveProblem::None) store_->Save();
    PlayerPrefs::Bind(nullptr);
    Log::SetFile("");
}

}  // namespace engine
