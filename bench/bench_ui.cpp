// Layout and draw of the level list's shape: a scrolled grid of 100 tiles,
// each an image with a number, on SDL's software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {
using namespace engine;

// A world holding the whole scrollable list, built once in the constructor. The benchmarks then
// only move content and ask UiSystem to raycast or draw, so creating objects is not timed.
struct Grid {
    World world;
    RectTransform* content = nullptr;

    explicit Grid(Vec2 screen) {
        world.System<UiSystem>().SetScreenSize(screen);
        GameObject* root = world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        GameObject* view = world.CreateObject("Scroll", root);
        auto* vrt = view->AddComponent<RectTransform>();
        vrt->StretchToParent();
        view->AddComponent<Image>()->color = {0.1f, 0.12f, 0.2f, 1};
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollRect>();
        GameObject* c = world.CreateObject("Content", view);
        content = c->AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        // The pivot sits on the content's own top edge, which is anchored to the view's top, so
        // the height set by its 100 tiles extends away from that edge.
        content->SetPivot({0.5f, 1});
        auto* grid = c->AddComponent<GridLayoutGroup>();
        grid->cellSize = {220, 220};
        grid->spacing = {40, 40};
        grid->padding = {60, 60, 200, 200};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // 100 tiles in 4 columns make 25 rows: 25 * 220 + 24 * 40 = 6460 units before padding,
        // well beyond the offsets below 2000 that Scroll uses.
        grid->constraintCount = 4;
        c->AddComponent<ContentSizeFitter>();
        scroll->SetContent(content);
        for (int i = 0; i < 100; ++i) {
            GameObject* tile = world.CreateObject("Tile" + std::to_string(i), c);
            tile->AddComponent<RectTransform>();
            tile->AddComponent<Image>()->color = {0.95f, 0.75f, 0.2f, 1};
            GameObject* label = world.CreateObject("tvIndex", tile);
            label->AddComponent<RectTransform>()->StretchToParent();
            auto* text = label->AddComponent<Text>();
            text->SetText(std::to_string(i + 1));
            text->fontSize = 80;
            text->alignment = Text::Alignment::MiddleCenter;
        }
        // Runs a first frame with no time elapsed, so start-up work done in it stays outside the
        // timed loops.
        world.Frame(0);
    }
};

void Scroll(Grid& g, int64_t frame) {
    // Frame 285 gives 1995 and frame 286 wraps to 2. The offset differs on each successive frame,
    // so a layout kept from the previous one does not fit.
    g.content->SetAnchoredPosition({0, float((frame * 7) % 2000)});
}

void BM_UiLayoutAndRaycast(benchmark::State& state) {
    Grid g({540, 960});
    int64_t frame = 0;
    for (auto _ : state) {
        Scroll(g, ++frame);
        // The loop runs no world frame, so the only layout timed is what Raycast itself brings
        // about. The point is the centre of the 540 x 960 screen.
        benchmark::DoNotOptimize(g.world.System<UiSystem>().Raycast({270, 480}));
    }
}
BENCHMARK(BM_UiLayoutAndRaycast);

void BM_UiLayoutAndDraw(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    Grid g({float(w), float(h)});
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    int64_t frame = 0;
    for (auto _ : state) {
        Scroll(g, ++frame);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        // The clear uses the renderer's current draw colour, which is why black is set again on
        // each pass; both calls count towards the measured time.
        SDL_RenderClear(r);
        g.world.System<UiSystem>().Draw(r, w, h);
    }
    // The renderer draws into surf, so it has to go before the surface is freed.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}
BENCHMARK(BM_UiLayoutAndDraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
