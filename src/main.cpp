#include <time.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/HeadlessHost.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/WindowHost.h"
#include "engine/log/Log.h"
#include "engine/render/Demo.h"
#include "engine/store/DataDirLock.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/app/CommandLine.h"
#include "game/app/GameBoot.h"
#include "game/app/LevelChecker.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/level/LevelClass.h"
#include "game/platform/HostPlugin.h"
#include "game/services/RemoteConfigSettings.h"

namespace {

using Args = CommandLine;

// Where the boot scene lives in the assets folder.
constexpr const char* kBootSceneFile = "Scenes/Boot.json";

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

// One English line naming what is missing and where the game looked; empty
// when the game has what it needs to boot.
std::string BootProblem(const engine::HostOptions& host) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!host.assetsDir.empty() && !fs::is_directory(host.assetsDir, ec))
        return "cannot start: the assets folder " + host.assetsDir +
               " (given with --assets) does not exist";
    std::string dir = engine::HostServices::FindAssetsDir(host.assetsDir);
    if (host.assetsDir.empty() && !fs::is_directory(dir, ec))
        return "cannot start: no assets folder found; looked in " +
               Joined(engine::HostServices::AssetsDirCandidates());
    if (!fs::is_regular_file(fs::path(dir) / kBootSceneFile, ec))
        return std::string("cannot start: the boot scene ") + kBootSceneFile +
               " is missing from the assets folder " + dir;
    return {};
}

// Boots the game's scene and remembers whether that worked.
struct BootScene {
    bool loaded = true;
    std::function<void(engine::World&)> Loader() {
        return [this](engine::World& w) { loaded = LoadBootScene(w); };
    }
};

int BootFailed(const engine::HostOptions& host) {
    std::fprintf(stderr, "trapwise: cannot start: the boot scene %s in %s could not be loaded\n",
                 kBootSceneFile, engine::HostServices::FindAssetsDir(host.assetsDir).c_str());
    return 1;
}

int RunHeadless(const Args& args) {
    engine::HeadlessHost host(args.host);
    // No window, so no browser or mail program either: links are only recorded.
    Corvane::Common::Platforms::HostPlugin::InstallRecording();
    BootScene boot;
    host.Boot(boot.Loader());
    if (!boot.loaded) return BootFailed(args.host);
    host.Frames(args.window.screenshotFrames);
    return 0;
}

// TRAPWISE_EXIT_AFTER_FIRST_FRAME=1: the launch benchmark's mode.
bool ExitAfterFirstFrame() {
    const char* v = std::getenv("TRAPWISE_EXIT_AFTER_FIRST_FRAME");
    return v && *v && std::strcmp(v, "0") != 0;
}

// Milliseconds since the kernel started this process (so loading and static
// set-up count too), in whole clock ticks; -1 when /proc cannot tell.
long long MillisecondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t name = stat.rfind(')');  // the command name may hold spaces
    if (name == std::string::npos) return -1;
    std::istringstream fields(stat.substr(name + 2));
    std::string field;
    // Field 22 is the start time; the state, field 3, comes first here.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    char* end = nullptr;
    unsigned long long ticks = std::strtoull(field.c_str(), &end, 10);
    timespec now{};
    long hz = sysconf(_SC_CLK_TCK);
    if (!end || *end || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    long long nowMs = (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
    return nowMs - (long long)(ticks * 1000 / (unsigned long long)hz);
}

int RunWindow(const Args& args) {
    engine::WindowHost host(args.host, args.window);
    if (engine::WindowOpenResult opened = host.Open(); !opened) {
        std::fprintf(stderr,
                     "trapwise: cannot open the game window (%s); to run without a display use: "
                     "trapwise --headless --frames N\n",
                     opened.message.c_str());
        return 1;
    }
    BootScene boot;
    if (args.demo)
        host.Boot([](engine::World& w) { engine::LoadRenderDemo(w); });
    else
        host.Boot(boot.Loader());
    if (!boot.loaded) return BootFailed(args.host);
    if (ExitAfterFirstFrame()) {
        host.RunFrame(engine::WindowHost::kScreenshotFrameTime);  // ends in SDL_RenderPresent
        std::printf("first frame: %lld ms\n", MillisecondsSinceProcessStart());
        std::fflush(stdout);
        return 0;
    }
    return host.Run();
}

int Main(int argc, char** argv) {
    Args args;
    if (CommandLine::Result parsed = CommandLine::Parse(argc, argv, args); parsed.exitCode >= 0) {
        std::fputs(parsed.out.c_str(), stdout);
        std::fputs(parsed.err.c_str(), stderr);
        return parsed.exitCode;
    }
    if (args.remoteConfig) RemoteConfigSettings::SetUrlOverride(*args.remoteConfig);
    engine::Log::SetLibraryMessages(args.verbose);
    if (std::string problem = BootProblem(args.host); !problem.empty()) {
        std::fprintf(stderr, "trapwise: %s\n", problem.c_str());
        return 1;
    }
    if (!args.tiledTypesFile.empty())
        return LevelClass::WriteTiledTypes(args.tiledTypesFile) ? 0 : 1;
    if (args.checkLevels)
        return LevelChecker::Run(args.host, LevelRunner::kLevelListPath, stdout,
                                 {LevelChecker::kExampleLevel});
    // One game per data folder: a second copy would overwrite the first's progress.
    if (std::string busy = engine::DataDirLock::Acquire(args.host.dataDir); !busy.empty()) {
        std::fprintf(stderr, "trapwise: %s\n", busy.c_str());
        return 1;
    }
    const bool levelRun = args.level.level > 0 || !args.level.replayFile.empty();
    if (args.level.watch && (args.headless || args.level.level < 1)) {
        std::fprintf(stderr, "trapwise: --watch needs --level N and the window\n");
        return 2;
    }
    if (!args.level.recordFile.empty() && (args.headless || args.level.level < 1)) {
        std::fprintf(stderr, "trapwise: --record needs --level N and the window\n");
        return 2;
    }
    if (levelRun && args.headless) return LevelRunner::RunHeadless(args.host, args.level);
    if (levelRun) return LevelRunner::RunWindow(args.host, args.window, args.level);
    if (!args.script.empty()) {
        BootScene boot;
        int rc = engine::ScriptRunner::RunFile(
            args.script, args.host, args.headless ? nullptr : &args.window, boot.Loader());
        return boot.loaded ? rc : BootFailed(args.host);
    }
    if (args.headless) return RunHeadless(args);
    return RunWindow(args);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures (a full-window one is 8 MB at 1080x1920) are decoded and freed
    // in passing. glibc raises its mmap threshold past each big block freed,
    // so the next ones come from the heap, whose pages stay resident after
    // they are freed; a fixed threshold keeps them mapped on their own and
    // given back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    int rc = Main(argc, argv);
    // Join the ad network's worker now, not during static teardown.
    AdsSdk::Shutdown();
    return rc;
}
