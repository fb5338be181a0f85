// A whole frame as the player gets it: the heaviest shipped level under the
// game screen in a real window, WindowHost::RunFrame from its events to its
// SDL_RenderPresent, on SDL's software renderer and on the default one
// (OpenGL), at 540x960, 1080x1920 and 1440x2560. No vsync: the frame's own
// cost. present_ms is the present alone (the same picture shown again), so
// the copy to the window can be told from the drawing.
// Needs a display: bench/run.sh runs it under xvfb-run with a 24-bit screen
// that holds the largest window. Budgets (software): 4 ms at 1080x1920 and
// 8 ms at 1440x2560.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchGameScreen.h"
#include "engine/app/WindowHost.h"
#include "engine/log/Log.h"

namespace {
using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

void BM_WindowFrame(benchmark::State& state, bench::ShippedLevel level, bool software) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display; run under xvfb-run -a");
        return;
    }
    Replay replay;
    if (level.solution.empty() || !Replay::Load(level.solution, replay)) {
        state.SkipWithError(("no solution replay for " + level.config->name).c_str());
        return;
    }
    WindowOptions options;
    options.width = int(state.range(0));
    options.height = int(state.range(1));
    options.softwareRenderer = software;
    options.vsync = false;
    options.pauseInBackground = false;  // Xvfb gives no focus
    WindowHost host(bench::Options("window-frame"), options);
    if (WindowOpenResult opened = host.Open(); !opened) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    int drawnW = 0, drawnH = 0;
    SDL_GetRendererOutputSize(host.renderer(), &drawnW, &drawnH);
    if (drawnW != options.width || drawnH != options.height) {
        state.SkipWithError(("the window came out " + std::to_string(drawnW) + "x" +
                             std::to_string(drawnH) + "; is the screen big enough?")
                                .c_str());
        return;
    }
    host.Boot(bench::BootForGameScreen);
    auto oneFrame = [&] { host.RunFrame(kFrame); };
    oneFrame();  // the managers start
    if (!bench::OpenGameScreen(level, replay, false, oneFrame)) {
        state.SkipWithError("the game screen does not open");
        return;
    }
    // Textures and glyphs are made on the frames that first draw them.
    for (int i = 0; i < 30; ++i) oneFrame();

    int restarts = 0;
    for (auto _ : state) {
        oneFrame();
        if (bench::GameScreenOver(replay)) {
            state.PauseTiming();
            bench::OpenGameScreen(level, replay, true, oneFrame);
            ++restarts;
            state.ResumeTiming();
        }
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kPresents = 60;
    auto t0 = Clock::now();
    for (int i = 0; i < kPresents; ++i) SDL_RenderPresent(host.renderer());
    state.counters["present_ms"] =
        std::chrono::duration<double>(Clock::now() - t0).count() / kPresents * 1e3;
    state.counters["restarts"] = restarts;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(host.renderer(), &info);
    state.SetLabel(info.name ? info.name : "?");
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    std::vector<bench::ShippedLevel> levels;
    int heaviest = bench::LoadHeaviestLevel(levels, "bench_window_frame");
    if (heaviest < 0) return 1;
    const bench::ShippedLevel& level = levels[size_t(heaviest)];
    for (bool software : {true, false}) {
        std::string name =
            std::string("WindowFrame/") + (software ? "software/" : "opengl/") + level.config->name;
        benchmark::RegisterBenchmark(name.c_str(), BM_WindowFrame, level, software)
            ->ArgNames({"w", "h"})
            ->Args({540, 960})
            ->Args({1080, 1920})
            ->Args({1440, 2560})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
