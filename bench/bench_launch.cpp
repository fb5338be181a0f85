// Launch to the first presented frame, as a whole process: spawns `trapwise`
// with TRAPWISE_EXIT_AFTER_FIRST_FRAME=1 and times from just before the spawn
// to its "first frame: N ms" line, printed after the first SDL_RenderPresent
// of the splash (the game's own N, counted from the kernel's start of the
// process, is the own_ms counter). Warm: the same data folder every time, as
// for a player who has played before; cold: a new one (no saves, no drawn
// art kept) each time. Beside it in the same run, bare_sdl_window: SDL alone
// opening the same window with the same renderer and presenting once, also
// right after each launch of the game (bare_ms, and over_bare_ms the game's
// time less it).
// Needs a display: run it under xvfb-run. Budgets (software renderer, the
// medians): under 150 ms warm and 200 ms cold.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchProcess.h"

namespace {

constexpr const char* kMarker = "first frame: ";

enum class Program { Game, Bare };
enum class Data { Warm, Cold };

void BM_Launch(benchmark::State& state, Program program, bool software, Data data) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display; run under xvfb-run -a");
        return;
    }
    const std::string binary =
        bench::BuiltProgram(program == Program::Game ? "trapwise" : "bare_sdl_window");
    if (binary.empty() || access(binary.c_str(), X_OK) != 0) {
        state.SkipWithError(("no program at '" + binary + "'; set TRAPWISE_BIN").c_str());
        return;
    }
    namespace fs = std::filesystem;
    const std::string warmDir = (fs::temp_directory_path() / "trapwise-bench-launch").string();
    auto args = [&](const std::string& dataDir) {
        std::vector<std::string> a{binary};
        if (software) a.push_back("--software");
        // A release build looks for its assets only beside itself or where installed.
        if (program == Program::Game)
            a.insert(a.end(), {"--data-dir", dataDir, "--assets", TRAPWISE_ASSETS_DIR});
        return a;
    };
    const std::vector<std::string> env{"TRAPWISE_EXIT_AFTER_FIRST_FRAME=1"};
    // Warm means run before: once untimed, so the first repetition is no different.
    if (program == Program::Game && data == Data::Warm)
        bench::RunProcess(args(warmDir), env, kMarker);
    // The game's launches are each followed by the bare program's, so the
    // difference holds while the machine's load comes and goes.
    std::vector<std::string> bareArgs{bench::BuiltProgram("bare_sdl_window")};
    if (software) bareArgs.push_back("--software");
    double own = 0, bare = -1, over = -1;
    for (auto _ : state) {
        std::string dir =
            data == Data::Cold ? bench::NewTempFolder("trapwise-bench-cold") : warmDir;
        bench::ProcessRun run = bench::RunProcess(args(dir), env, kMarker);
        if (data == Data::Cold && !dir.empty()) {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        if (program == Program::Game) {
            bench::ProcessRun anchor = bench::RunProcess(bareArgs, env, kMarker);
            bare = anchor.error.empty() ? anchor.secondsToMarker * 1e3 : -1;
            over = anchor.error.empty() ? (run.secondsToMarker - anchor.secondsToMarker) * 1e3 : -1;
        }
        state.SetIterationTime(run.secondsToMarker);
        own = run.markerValue;
    }
    state.counters["own_ms"] = own;
    if (program == Program::Game) {
        state.counters["bare_ms"] = bare;
        state.counters["over_bare_ms"] = over;
    }
}

void Register(const char* name, Program program, bool software, Data data) {
    benchmark::RegisterBenchmark(name, BM_Launch, program, software, data)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(11)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    Register("Launch/software/game/warm", Program::Game, true, Data::Warm);
    Register("Launch/software/game/cold", Program::Game, true, Data::Cold);
    Register("Launch/software/bare", Program::Bare, true, Data::Warm);
    Register("Launch/opengl/game/warm", Program::Game, false, Data::Warm);
    Register("Launch/opengl/game/cold", Program::Game, false, Data::Cold);
    Register("Launch/opengl/bare", Program::Bare, false, Data::Warm);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
