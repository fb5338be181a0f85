// Peak memory of the game in a real window, as a whole process: `trapwise
// --frames N` from its launch (the splash, then the main menu) for 30 and for
// 600 frames, each in a new process and a new data folder, its peak resident
// set (VmHWM) taken from wait4. Beside it, bare_sdl_window presenting 600
// frames of the same size with the same renderer. Software renderer and the
// default one (OpenGL), at 540x960, 1080x1920 and 1440x2560.
// Needs a display: run it under xvfb-run. Budgets at 1080x1920: under 100 MB
// on the software renderer, under the bare program's plus 60 MB on OpenGL,
// and about the same after 600 frames as after 30.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchProcess.h"

namespace {

constexpr int kFrames = 600;
constexpr int kEarlyFrames = 30;

void BM_WindowMemory(benchmark::State& state, bool software) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display; run under xvfb-run -a");
        return;
    }
    const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    const std::string game = bench::BuiltProgram("trapwise");
    const std::string bare = bench::BuiltProgram("bare_sdl_window");
    for (const std::string& p : {game, bare})
        if (p.empty() || access(p.c_str(), X_OK) != 0) {
            state.SkipWithError(("no program at '" + p + "'; set TRAPWISE_BIN").c_str());
            return;
        }
    auto run = [&](const std::string& program, int frames) {
        std::vector<std::string> args{program, "--size", size, "--frames", std::to_string(frames)};
        if (software) args.push_back("--software");
        std::string dir;
        if (program == game) {
            dir = bench::NewTempFolder("trapwise-bench-memory");
            args.insert(args.end(), {"--data-dir", dir, "--assets", TRAPWISE_ASSETS_DIR});
        }
        bench::ProcessRun r = bench::RunProcess(args, {}, nullptr);
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        return r;
    };
    bench::ProcessRun early, whole, anchor;
    for (auto _ : state) {
        early = run(game, kEarlyFrames);
        whole = run(game, kFrames);
        anchor = run(bare, kFrames);
        for (const bench::ProcessRun* r : {&early, &whole, &anchor})
            if (!r->error.empty()) {
                state.SkipWithError(r->error.c_str());
                return;
            }
    }
    state.counters["peak_MB"] = whole.peakMegabytes;
    state.counters["at30_MB"] = early.peakMegabytes;
    state.counters["bare_MB"] = anchor.peakMegabytes;
    state.counters["over_bare_MB"] = whole.peakMegabytes - anchor.peakMegabytes;
}

}  // namespace

int main(int argc, char** argv) {
    for (bool software : {true, false})
        benchmark::RegisterBenchmark(software ? "WindowMemory/software" : "WindowMemory/opengl",
                                     BM_WindowMemory, software)
            ->ArgNames({"w", "h"})
            ->Args({540, 960})
            ->Args({1080, 1920})
            ->Args({1440, 2560})
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
