// Peak memory of a headless play-through of every shipped level: each
// level's solution replayed to its outcome, one after the other in this one
// process (so caches and anything left behind add up), then the process's
// peak resident set from getrusage. Budget: under 100 MB. Runs once.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "BenchLevels.h"
#include "engine/log/Log.h"
#include "game/gameplay/level/Replay.h"

namespace {
using namespace engine;

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_PlayThroughMemory(benchmark::State& state) {
    const double before = PeakResidentMegabytes();
    int played = 0, won = 0;
    std::string failed;
    for (auto _ : state) {
        std::vector<bench::ShippedLevel> levels;
        {
            HeadlessHost host(bench::Options("levels"));  // sets the resource root
            levels = bench::LoadShippedLevels();
        }
        for (const auto& level : levels) {
            Replay replay;
            if (level.solution.empty() || !Replay::Load(level.solution, replay)) {
                failed += " " + level.config->name + "(no solution)";
                continue;
            }
            HeadlessHost host(bench::Options("memory"));
            ++played;
            if (LevelRunner::PlayHeadless(host, level.config, replay) == LevelOutcome::Success)
                ++won;
            else
                failed += " " + level.config->name;
        }
    }
    if (played == 0)
        state.SkipWithError("no shipped level has a solution to play");
    else if (!failed.empty())
        state.SkipWithError(("not won:" + failed).c_str());
    state.counters["peak_MB"] = PeakResidentMegabytes();
    state.counters["before_MB"] = before;
    state.counters["levels"] = played;
    state.counters["won"] = won;
}
BENCHMARK(BM_PlayThroughMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
