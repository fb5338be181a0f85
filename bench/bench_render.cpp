// One rendered frame of a level-sized scene on SDL's software renderer, no
// window: 300 sprites and a tile layer filling the view's bottom, drawn into a
// surface. The frame budget for a whole level frame at 540x960 is 4 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TileLayer.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

void BuildScene(World& world) {
    GameObject* c = world.CreateObject("Main Camera");
    c->SetTag("MainCamera");
    c->transform().SetPosition({0, 0, -10});
    c->AddComponent<Camera>()->orthographicSize = 9.6f;  // 19.2 x 10.8 units

    const char* art[] = {"Demo/hero_idle_0", "Demo/tree", "Demo/bush", "Demo/cloud", "Demo/sun"};
    // Spread over the view (and a little past it, so culling has work).
    for (int i = 0; i < 300; ++i) {
        GameObject* o = world.CreateObject("Sprite" + std::to_string(i));
        float x = -6.5f + float((i * 37) % 130) / 10.0f;
        float y = -10 + float((i * 53) % 200) / 10.0f;
        o->transform().SetPosition({x, y, 0});
        auto* s = o->AddComponent<SpriteRenderer>();
        s->SetSprite(art[i % 5]);
        s->sortingOrder = i % 7;
        s->flipX = i % 2;
    }
    GameObject* g = world.CreateObject("Ground");
    g->transform().SetPosition({-6, -9.6f, 0});
    auto* layer = g->AddComponent<TileLayer>();
    layer->tileset = "Demo/ground_tiles";
    layer->tileWidth = layer->tileHeight = 100;
    layer->columns = 4;
    std::vector<int> tiles(12 * 4);
    for (int i = 0; i < 12 * 4; ++i) tiles[size_t(i)] = i < 12 ? 0 : 1 + i % 2;
    layer->SetTiles(12, 4, tiles);
}

void BM_RenderFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    Resources::SetRoot(TRAPWISE_ASSETS_DIR);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        World world;
        BuildScene(world);
        world.Frame(1.0 / 60);
        RenderSystem& rs = world.System<RenderSystem>();
        rs.AttachRenderer(renderer);
        rs.Render();  // textures are made on the first frame
        for (auto _ : state) rs.Render();
        state.counters["drawn"] = double(rs.lastDrawCount());
        rs.DetachRenderer();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
