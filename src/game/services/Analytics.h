#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "game/services/AnalyticsRecorder.h"
#include "game/services/IAnalyticsServiceA.h"
#include "game/services/IAnalyticsServiceB.h"
#include "game/services/PendingAnalyticsServiceB.h"

// Where the game finds its two analytics services. Until something else is
// installed, the desktop sinks under the data directory answer. Service B is
// always reached through a gate that holds reports until B is started.
class Analytics {
  public:
    static IAnalyticsServiceA& A();
    static PendingAnalyticsServiceB& B();

    // Replaces both services; the new B starts out not started.
    static void Install(std::unique_ptr<IAnalyticsServiceA> a,
                        std::unique_ptr<IAnalyticsServiceB> b);
    // The JSON-lines sinks in "<dataDir>/analytics/".
    static void InstallDesktop(const std::filesystem::path& dataDir);
    // Those of the sinks' files that exist, A's first.
    static std::vector<std::filesystem::path> Files(const std::filesystem::path& dataDir);
    // Recording fakes sharing one journal, for tests.
    static std::shared_ptr<AnalyticsRecorder> InstallRecording();
};
