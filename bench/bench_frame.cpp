// What a frame costs the engine itself: the component walks and the tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// Each callback does a single increment, so the time measured is nearly all the engine's walk and
// the virtual call.
class Ticker : public Component {
  public:
    void FixedUpdate() override { ++fixedTicks; }
    void Update() override { ++ticks; }
    int ticks = 0, fixedTicks = 0;
};

// The baseline with no objects: what a frame costs before any component or tween adds to it.
void BM_FrameEmpty(benchmark::State& state) {
    World world;
    for (auto _ : state) world.Frame(kFrame);
}
BENCHMARK(BM_FrameEmpty);

void BM_FrameComponents(benchmark::State& state) {
    World world;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) world.CreateObject("ticker")->AddComponent<Ticker>();
    world.Frame(kFrame);  // Start for all
    for (auto _ : state) world.Frame(kFrame);
    // Counts n components per frame, so the reported rate is per component while the time stays
    // per whole frame.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameComponents)->Arg(1000);

void BM_FrameTweens(benchmark::State& state) {
    World world;
    const int n = int(state.range(0));
    // The tween lambdas keep raw pointers into this array, so it is sized once and must not move.
    // Its floats start at zero.
    auto values = std::make_unique<float[]>(size_t(n));
    std::vector<Tween> tweens;
    for (int i = 0; i < n; ++i) {
        float* v = &values[size_t(i)];
        // One pass lasts a second, about 60 frames at kFrame; looping keeps the tweens at work for
        // however many iterations the benchmark picks.
        tweens.push_back(Tween::To(
                             world, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
                             .SetLoops(-1, LoopType::Yoyo));
    }
    world.Frame(kFrame);
    for (auto _ : state) world.Frame(kFrame);
    benchmark::DoNotOptimize(values[0]);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameTweens)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
