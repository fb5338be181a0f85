// What a tap costs: routing a press, a drag and a release through the main
// camera and the physics point query over a level's worth of shapes.
#include <benchmark/benchmark.h>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

// Accepts the pointer and only counts what arrives, so the handler adds next to nothing to the
// cost of routing.
class Handle : public Component {
  public:
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { ++presses; }
    void OnDrag(const PointerEventData&) override { ++drags; }
    int presses = 0, drags = 0;
};

void BM_PointerTapOverShapes(benchmark::State& state) {
    World world;
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    world.System<PhysicsWorld>();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* o = world.CreateObject("shape");
        // Rows of 20, a quarter unit apart, stacked half a unit up from y = -4: shape 49 lands at
        // (-0.25, -3), shape 199 at (2.25, 0.5).
        o->transform().SetPosition({float(i % 20) * 0.25f - 2.5f, float(i / 20) * 0.5f - 4, 0});
        o->AddComponent<BoxCollider2D>()->SetIsTrigger(i % 3 == 0);
        o->AddComponent<Handle>();
    }
    auto& input = world.System<InputSystem>();
    // This frame stays outside the timing, so first-frame work for the new objects is not charged
    // to a tap.
    world.Frame(1.0 / 60);
    for (auto _ : state) {
        // No world frame runs in this loop, so OnInput is called by hand: once after the press and
        // move, once after the release.
        input.PointerDown(0, {540, 960});
        input.PointerMove(0, {600, 900});
        input.OnInput();
        input.PointerUp(0, {600, 900});
        input.OnInput();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointerTapOverShapes)->Arg(50)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
