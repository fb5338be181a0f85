// A whole frame of the heaviest shipped level, UI included, on SDL's software
// renderer: World::Frame (input, fixed steps, updates, tweens, clean-up) and
// the render of the level under the game screen, drawn into a surface at
// 540x960 and at 1080x1920. The game screen's controls play the level's
// solution; the level starts again when it ends. Budgets: 4 ms and 8 ms.
// ui:0 runs the level alone (as --level shows it), to tell the two apart.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchGameScreen.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/level/LevelSession.h"

namespace {
using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

void BM_LevelFrame(benchmark::State& state, bench::ShippedLevel level) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const bool withUi = state.range(2) != 0;
    Replay replay;
    if (level.solution.empty() || !Replay::Load(level.solution, replay)) {
        state.SkipWithError(("no solution replay for " + level.config->name).c_str());
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError(("no software renderer: " + std::string(SDL_GetError())).c_str());
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    {
        HeadlessHost host(bench::Options("frame"));
        World& world = host.world();
        RenderSystem& rs = world.System<RenderSystem>();
        rs.AttachRenderer(renderer);
        rs.SetScreenSize(float(w), float(h));
        // Replayed drags reach the level through the same pixels the render uses.
        world.System<InputSystem>().SetScreenSize({float(w), float(h)});
        // The level alone is what --level shows: the boot scene without a panel.
        LevelSession* session = nullptr;
        host.Boot([&](World& wd) {
            if (withUi)
                bench::BootForGameScreen(wd);
            else
                session = LevelRunner::Boot(wd, level.config, &replay, nullptr);
        });
        host.Frame(kFrame);  // the managers start
        Ref<LevelSession> live(session);
        auto oneFrame = [&] { host.Frame(kFrame); };
        if (withUi && !bench::OpenGameScreen(level, replay, false, oneFrame)) {
            state.SkipWithError("the game screen does not open");
            rs.DetachRenderer();
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
            return;
        }
        const uint64_t limit = replay.endStep + LevelRunner::kOutcomeSteps;
        auto frame = [&] {
            host.Frame(kFrame);
            rs.Render();
            SDL_RenderPresent(renderer);
        };
        // Textures and glyphs are made on the frames that first draw them.
        for (int i = 0; i < 30; ++i) frame();

        using Clock = std::chrono::steady_clock;
        double updateSeconds = 0, renderSeconds = 0;
        int restarts = 0;
        for (auto _ : state) {
            auto t0 = Clock::now();
            host.Frame(kFrame);
            auto t1 = Clock::now();
            rs.Render();
            SDL_RenderPresent(renderer);
            auto t2 = Clock::now();
            updateSeconds += std::chrono::duration<double>(t1 - t0).count();
            renderSeconds += std::chrono::duration<double>(t2 - t1).count();
            // Once won (the result panel replaced the game screen) or the
            // replay is over, the level starts again.
            LevelSession* s = live.get();
            bool over = withUi ? bench::GameScreenOver(replay)
                               : (s && (s->outcome() != LevelOutcome::None || s->step() >= limit));
            if (over) {
                state.PauseTiming();
                if (withUi)
                    bench::OpenGameScreen(level, replay, true, oneFrame);
                else if (s)
                    s->Restart();
                ++restarts;
                state.ResumeTiming();
            }
        }
        // TRAPWISE_BENCH_SHOT=PREFIX keeps the last frame measured, to look at.
        if (const char* shot = std::getenv("TRAPWISE_BENCH_SHOT")) {
            std::string file = std::string(shot) + "-" + std::to_string(w) + "x" +
                               std::to_string(h) + (withUi ? "" : "-level") + ".bmp";
            SDL_SaveBMP(surface, file.c_str());
        }
        double n = double(state.iterations());
        state.counters["update_ms"] = updateSeconds / n * 1e3;
        state.counters["render_ms"] = renderSeconds / n * 1e3;
        state.counters["drawn"] = rs.lastDrawCount();
        state.counters["restarts"] = restarts;
        rs.DetachRenderer();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    std::vector<bench::ShippedLevel> levels;
    int heaviest = bench::LoadHeaviestLevel(levels, "bench_level_frame");
    if (heaviest < 0) return 1;
    const bench::ShippedLevel& level = levels[size_t(heaviest)];
    benchmark::RegisterBenchmark(("LevelFrame/" + level.config->name).c_str(), BM_LevelFrame, level)
        ->ArgNames({"w", "h", "ui"})
        ->Args({540, 960, 1})
        ->Args({1080, 1920, 1})
        // The level alone, to tell its share from the UI's.
        ->Args({540, 960, 0})
        ->Args({1080, 1920, 0})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
