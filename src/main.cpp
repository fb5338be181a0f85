#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/HeadlessHost.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/WindowHost.h"
#include "engine/render/Demo.h"
#include "engine/log/Log.h"
#include "engine/store/DataDirLock.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/core/GameBoot.h"
#include "game/gameplay/level/LevelChecker.h"
#include "game/gameplay/level/LevelRunner.h"
#include "game/platform/HostPlugin.h"
#include "game/services/RemoteConfigSettings.h"

namespace {

struct Args {
    engine::HostOptions host;
    bool headless = false;
    engine::WindowOptions window;
    bool help = false;
    std::string script;  // --script FILE: scripted input, see the README
    bool checkLevels = false;
    bool demo = false;  // --demo: the engine's render demo instead of the game
    LevelRunOptions level;  // --level N, --record FILE, --replay FILE
    std::string error;
};

bool ParseInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!end || *end || v < 0 || v > 100000000) return false;
    out = int(v);
    return true;
}

Args Parse(int argc, char** argv) {
    Args a;
    // The window's own options (--screenshot, --frames, --size, ...) first.
    if (!engine::WindowOptions::Parse(argc, argv, a.window, a.error)) return a;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 < argc) return argv[++i];
            a.error = std::string(name) + " needs a value";
            return nullptr;
        };
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--data-dir") {
            if (const char* v = value("--data-dir")) a.host.dataDir = v;
        } else if (arg == "--assets") {
            if (const char* v = value("--assets")) a.host.assetsDir = v;
        } else if (arg == "--remote-config") {
            if (const char* v = value("--remote-config")) RemoteConfigSettings::SetUrlOverride(v);
        } else if (arg == "--demo") {
            a.demo = true;
        } else if (arg == "--check-levels") {
            a.checkLevels = true;
        } else if (arg == "--level") {
            if (const char* v = value("--level");
                v && (!ParseInt(v, a.level.level) || a.level.level < 1))
                a.error = "--level needs a level number from 1";
        } else if (arg == "--record") {
            if (const char* v = value("--record")) a.level.recordFile = v;
        } else if (arg == "--replay") {
            if (const char* v = value("--replay")) a.level.replayFile = v;
        } else if (arg == "--script") {
            if (const char* v = value("--script")) a.script = v;
        } else if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else {
            a.error = "unknown option " + arg;
        }
        if (!a.error.empty()) break;
    }
    return a;
}

const char* kUsage =
    "usage: trapwise [--data-dir DIR] [--assets DIR]\n"
    "                [--headless --frames N]\n"
    "                [--screenshot FILE.png --frames N]\n"
    "                [--demo]                (the engine's render demo scene)\n"
    "                [[--headless] --script FILE]   (scripted input; non-zero when a step fails)\n"
    "                [--check-levels]        (every level of the list; non-zero on a problem)\n"
    "                [--level N [--record FILE]]   (play level N in the window)\n"
    "                [[--headless] [--level N] --replay FILE]\n"
    "                [--remote-config URL]   (http, https or file; \"\" turns it off)\n";

int RunHeadless(const Args& args) {
    engine::HeadlessHost host(args.host);
    // No window, so no browser or mail program either: links are only recorded.
    Corvane::Common::Platforms::HostPlugin::InstallRecording();
    host.Boot([](engine::World& w) { LoadBootScene(w); });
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
    if (args.demo)
        host.Boot([](engine::World& w) { engine::LoadRenderDemo(w); });
    else
        host.Boot([](engine::World& w) { LoadBootScene(w); });
    if (ExitAfterFirstFrame()) {
        host.RunFrame(engine::WindowHost::kScreenshotFrameTime);  // ends in SDL_RenderPresent
        std::printf("first frame: %lld ms\n", MillisecondsSinceProcessStart());
        std::fflush(stdout);
        return 0;
    }
    return host.Run();
}

int Main(int argc, char** argv) {
    Args args = Parse(argc, argv);
    if (!args.error.empty()) {
        std::fprintf(stderr, "trapwise: %s\n%s", args.error.c_str(), kUsage);
        return 2;
    }
    if (args.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.checkLevels) return LevelChecker::Run(args.host, LevelRunner::kLevelListPath, stdout);
    // One game per data folder: a second copy would overwrite the first's progress.
    if (std::string busy = engine::DataDirLock::Acquire(args.host.dataDir); !busy.empty()) {
        std::fprintf(stderr, "trapwise: %s\n", busy.c_str());
        return 1;
    }
    const bool levelRun = args.level.level > 0 || !args.level.replayFile.empty();
    if (!args.level.recordFile.empty() && (args.headless || args.level.level < 1)) {
        std::fprintf(stderr, "trapwise: --record needs --level N and the window\n");
        return 2;
    }
    if (levelRun && args.headless) return LevelRunner::RunHeadless(args.host, args.level);
    if (levelRun) return LevelRunner::RunWindow(args.host, args.window, args.level);
    if (!args.script.empty())
        return engine::ScriptRunner::RunFile(args.script, args.host,
                                             args.headless ? nullptr : &args.window,
                                             [](engine::World& w) { LoadBootScene(w); });
    if (args.headless) return RunHeadless(args);
    return RunWindow(args);
}

}  // namespace

int main(int argc, char** argv) {
    int rc = Main(argc, argv);
    // Join the ad network's worker now, not during static teardown.
    AdsSdk::Shutdown();
    return rc;
}
