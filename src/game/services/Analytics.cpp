/*
 * Holds the process-wide pair of analytics services and hands out references to them. The first
 * request to either one installs the desktop sinks if nothing was installed before; a later
 * Install replaces both. References from A() and B() die with the services they name, so fetch
 * them anew after an Install.
 */
#include "game/services/Analytics.h"

#include "engine/store/DataDir.h"
#include "game/services/AnalyticsFileWriter.h"
#include "game/services/DesktopAnalyticsServiceA.h"
#include "game/services/DesktopAnalyticsServiceB.h"
#include "game/services/RecordingAnalyticsServiceA.h"
#include "game/services/RecordingAnalyticsServiceB.h"

namespace {
struct Installed {
    std::unique_ptr<IAnalyticsServiceA> a;
    std::unique_ptr<PendingAnalyticsServiceB> b;
};
Installed& State() {
    static Installed s;
    return s;
}
void EnsureInstalled() {
    // Testing A alone is enough because Install sets both. Installing a null A would make the next
    // request replace B as well.
    if (!State().a) Analytics::InstallDesktop(engine::DataDir::Get());
}
}  // namespace

IAnalyticsServiceA& Analytics::A() {
    EnsureInstalled();
    return *State().a;
}

PendingAnalyticsServiceB& Analytics::B() {
    EnsureInstalled();
    return *State().b;
}

void Analytics::Install(std::unique_ptr<IAnalyticsServiceA> a,
                        std::unique_ptr<IAnalyticsServiceB> b) {
    State().a = std::move(a);
    State().b = std::make_unique<PendingAnalyticsServiceB>(std::move(b));
}

void Analytics::InstallDesktop(const std::filesystem::path& dataDir) {
    // Both sinks share one writer, so a write failure in either silences both for the rest of the
    // run.
    auto writer = std::make_shared<AnalyticsFileWriter>(dataDir);
    Install(std::make_unique<DesktopAnalyticsServiceA>(writer),
            std::make_unique<DesktopAnalyticsServiceB>(writer));
}

std::vector<std::filesystem::path> Analytics::Files(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> files;
    for (const char* name :
         {DesktopAnalyticsServiceA::kFileName, DesktopAnalyticsServiceB::kFileName}) {
        std::filesystem::path file = dataDir / "analytics" / name;
        // With an error code, a missing or unreadable path counts as no file instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) files.push_back(std::move(file));
    }
    return files;
}

std::shared_ptr<AnalyticsRecorder> Analytics::InstallRecording() {
    auto recorder = std::make_shared<AnalyticsRecorder>();
    Install(std::make_unique<RecordingAnalyticsServiceA>(recorder),
            std::make_unique<RecordingAnalyticsServiceB>(recorder));
    return recorder;
}
