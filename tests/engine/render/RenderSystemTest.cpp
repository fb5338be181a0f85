#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// A 108x192 target at orthographic size 0.96: 100 pixels per world unit, the
// world origin at pixel (54, 96). Sprites are 20x20 pixel images (0.2 units).
class RenderSystemFixture : public RenderFixture {
  protected:
    RenderSystemFixture() {
        WritePng("Art/red.png", 20, 20, kRed);
        WritePng("Art/white.png", 20, 20, {255, 255, 255, 255});
        WritePng("Art/halves.png", 20, 20, kRed, kBlue);
        WritePng("Art/tiles.png", 40, 20, kRed, kGreen);
        GameObject* c = world.CreateObject("Camera");
        c->SetTag("MainCamera");
        c->transform().SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
        cam->orthographicSize = 0.96f;
        cam->backgroundColor = {0, 0, 0.5f, 1};
        rs = &world.System<RenderSystem>();
    }
    SpriteRenderer* AddSprite(const char* name, const char* path, Vec3 at = {}) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->SetSprite(path);
        return s;
    }
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (Renderer2D* r : rs->Collect(*cam)) names.push_back(r->gameObject()->name());
        return names;
    }
    SDL_Color Draw(SoftwareTarget& t, int x, int y) {
        rs->AttachRenderer(t.renderer);
        rs->Render();
        return t.Pixel(x, y);
    }

    World world;
    Camera* cam;
    RenderSystem* rs;
};

const SDL_Color kBackground{0, 0, 128, 255};

TEST_F(RenderSystemFixture, SortsByLayerThenOrderThenFartherZFirst) {
    rs->SetSortingLayers({"Background", "Default", "Foreground"});
    struct Item {
        const char* name;
        const char* layer;
        int order;
        float z;
    } items[] = {
        {"front", "Foreground", -5, 0}, {"back", "Background", 10, 0},  {"mid2", "Default", 2, 0},
        {"mid1far", "Default", 1, 3},   {"mid1near", "Default", 1, -3}, {"mid1", "Default", 1, 0},
        {"unknown", "Nope", 1, 0},  // an undefined layer draws as Default
    };
    LogCapture log;
    for (const Item& i : items) {
        auto* s = AddSprite(i.name, "Art/red", {0, 0, i.z});
        s->sortingLayerName = i.layer;
        s->sortingOrder = i.order;
    }
    std::vector<std::string> expected{"back",     "mid1far", "mid1", "unknown",
                                      "mid1near", "mid2",    "front"};
    EXPECT_EQ(DrawOrder(), expected);
    DrawOrder();
    EXPECT_EQ(log.Count("'Nope'"), 1);
}

// Equal keys draw in the order the renderers were enabled, whatever leaves in
// between: a renderer that goes and comes back draws last among its equals.
TEST_F(RenderSystemFixture, EqualKeysKeepTheirOrderAsRenderersComeAndGo) {
    std::vector<SpriteRenderer*> s;
    for (const char* name : {"a", "b", "c", "d", "e"}) s.push_back(AddSprite(name, "Art/red"));
    s[1]->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "c", "d", "e"}));
    world.Destroy(s[0]->gameObject());
    world.Frame(0);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"c", "d", "e"}));
    s[1]->SetEnabled(true);
    s[3]->gameObject()->SetActive(false);
    s[3]->gameObject()->SetActive(true);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"c", "e", "b", "d"}));
}

TEST_F(RenderSystemFixture, DrawsOnlyWhatTheCameraSees) {
    // The view spans x -0.54..0.54 and y -0.96..0.96; a sprite reaches 0.1 from its centre.
    struct Case {
        const char* name;
        Vec3 at;
        bool seen;
    } cases[] = {
        {"centre", {0, 0, 0}, true},
        {"straddles the right edge", {0.6f, 0, 0}, true},
        {"right of the view", {0.7f, 0, 0}, false},
        {"straddles the bottom", {0, -1.05f, 0}, true},
        {"below the view", {0, -1.1f, 0}, false},
        {"far away", {100, 100, 0}, false},
    };
    for (const Case& c : cases) AddSprite(c.name, "Art/red", c.at);
    GameObject* hidden = world.CreateObject("inactive");
    hidden->AddComponent<SpriteRenderer>()->SetSprite("Art/red");
    hidden->SetActive(false);
    AddSprite("disabled", "Art/red")->SetEnabled(false);
    AddSprite("transparent", "Art/red")->SetAlpha(0);

    std::vector<std::string> seen = DrawOrder();
    for (const Case& c : cases)
        EXPECT_EQ(std::find(seen.begin(), seen.end(), c.name) != seen.end(), c.seen) << c.name;
    EXPECT_EQ(seen.size(), 3u);

    // Moving the camera changes what is seen.
    cam->transform().SetPosition({100, 100, -10});
    EXPECT_EQ(DrawOrder(), std::vector<std::string>{"far away"});
}

TEST_F(RenderSystemFixture, SpritePixelsFollowFlipScaleColourAndOrder) {
    struct Case {
        const char* what;
        const char* path;
        bool flipX;
        float scaleX;
        Color color;
        SDL_Color left, right;  // pixels at (49, 96) and (59, 96)
    } cases[] = {
        {"plain", "Art/halves", false, 1, {1, 1, 1, 1}, kRed, kBlue},
        {"flipX mirrors", "Art/halves", true, 1, {1, 1, 1, 1}, kBlue, kRed},
        {"a negative scale mirrors", "Art/halves", false, -1, {1, 1, 1, 1}, kBlue, kRed},
        {"both cancel out", "Art/halves", true, -1, {1, 1, 1, 1}, kRed, kBlue},
        {"colour tints", "Art/white", false, 1, {0, 1, 0, 1}, kGreen, kGreen},
    };
    SoftwareTarget target(108, 192);
    for (const Case& c : cases) {
        auto* s = AddSprite(c.what, c.path);
        s->flipX = c.flipX;
        s->color = c.color;
        s->transform().SetLocalScale({c.scaleX, 1, 1});
        SDL_Color l = Draw(target, 49, 96), r = target.Pixel(59, 96);
        EXPECT_TRUE(Near(l, c.left)) << c.what << " left " << ToString(l);
        EXPECT_TRUE(Near(r, c.right)) << c.what << " right " << ToString(r);
        EXPECT_TRUE(Near(target.Pixel(10, 10), kBackground)) << c.what;
        world.Destroy(s->gameObject());
        world.Frame(0);
    }
    // Higher order on top.
    auto* red = AddSprite("red", "Art/red");
    auto* blue = AddSprite("blue", "Art/white");
    blue->color = {0, 0, 1, 1};
    red->sortingOrder = 1;
    EXPECT_TRUE(Near(Draw(target, 54, 96), kRed));
    red->sortingOrder = -1;
    EXPECT_TRUE(Near(Draw(target, 54, 96), kBlue));
}

TEST_F(RenderSystemFixture, SlicedKeepsItsBordersAndTiledRepeats) {
    {
        // 30x30: a 10-pixel red frame round a blue middle.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_Rect mid{10, 10, 10, 10};
        SDL_FillRect(s, &mid, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(s, File("Art/frame.png").c_str()), 0);
        SDL_FreeSurface(s);
    }
    struct Probe {
        int x, y;
        SDL_Color expected;
    };
    struct Case {
        const char* what;
        const char* path;
        SpriteRenderer::DrawMode mode;
        Vec2 size;
        std::vector<Probe> probes;
    } cases[] = {
        // 60x30 pixels over x 24..84, y 81..111: the frame stays 10 pixels wide.
        {"sliced",
         "Art/frame",
         SpriteRenderer::DrawMode::Sliced,
         {0.6f, 0.3f},
         {{29, 96, kRed},
          {40, 96, kBlue},
          {54, 96, kBlue},
          {79, 96, kRed},
          {54, 86, kRed},
          {54, 106, kRed}}},
        // 50x20 pixels from x 29: whole tiles at 29 and 49, a cut one at 69.
        {"tiled",
         "Art/halves",
         SpriteRenderer::DrawMode::Tiled,
         {0.5f, 0.2f},
         {{34, 96, kRed},
          {44, 96, kBlue},
          {54, 96, kRed},
          {64, 96, kBlue},
          {74, 96, kRed},
          {84, 96, kBackground}}},
    };
    SoftwareTarget target(108, 192);
    for (const Case& c : cases) {
        auto* s = AddSprite(c.what, c.path);
        s->drawMode = c.mode;
        s->size = c.size;
        s->border[0] = s->border[1] = s->border[2] = s->border[3] = 10;
        Draw(target, 0, 0);
        for (const Probe& p : c.probes) {
            SDL_Color got = target.Pixel(p.x, p.y);
            EXPECT_TRUE(Near(got, p.expected))
                << c.what << " at " << p.x << "," << p.y << " " << ToString(got);
        }
        world.Destroy(s->gameObject());
        world.Frame(0);
    }
}

// A window wider than the game: the column is drawn as before and the sides
// show the level going on, dimmed, rather than black bars. A taller one keeps
// black bars above and below.
TEST_F(RenderSystemFixture, WideWindowSidesShowTheLevelDimmedAndTheColumnShifts) {
    AddSprite("red", "Art/red");
    AddSprite("beside", "Art/white", {-0.8f, 0, 0});  // left of the column's view
    SoftwareTarget wide(200, 192);                    // 46 pixels of side on each side
    SDL_Color side = Draw(wide, 10, 10);
    const int dimmed = 128 * (255 - RenderSystem::kSideDim) / 255;
    EXPECT_TRUE(Near(side, {0, 0, Uint8(dimmed), 255})) << int(side.b);
    const int white = 255 * (255 - RenderSystem::kSideDim) / 255;
    EXPECT_TRUE(Near(wide.Pixel(20, 96), {Uint8(white), Uint8(white), Uint8(white), 255}))
        << "the level beside the column is not drawn";
    EXPECT_TRUE(Near(wide.Pixel(100, 96), kRed));
    EXPECT_TRUE(Near(wide.Pixel(50, 10), kBackground));
    EXPECT_EQ(cam->viewport(), (PixelRect{46, 0, 108, 192}));

    SoftwareTarget tall(108, 300);
    EXPECT_TRUE(Near(Draw(tall, 54, 5), kBlack));
    EXPECT_TRUE(Near(tall.Pixel(54, 150), kRed));
}

TEST_F(RenderSystemFixture, TileLayerDrawsItsCellsAndHidesWithoutLosingCollision) {
    GameObject* o = world.CreateObject("Ground");
    auto* layer = o->AddComponent<TileLayer>();
    layer->tileset = "Art/tiles";
    layer->tileWidth = layer->tileHeight = 20;
    layer->columns = 2;
    // Top row: empty, red; bottom row: red, green.
    layer->SetTiles(2, 2, {-1, 0, 0, 1});
    EXPECT_EQ(layer->Tile(0, 0), 0);
    EXPECT_EQ(layer->Tile(1, 0), 1);
    EXPECT_EQ(layer->Tile(0, 1), -1);
    EXPECT_NEAR(layer->tileSize().x, 0.2f, 1e-6);

    SoftwareTarget target(108, 192);
    // Cells are 20 pixels from the origin (54, 96) right and up.
    EXPECT_TRUE(Near(Draw(target, 64, 86), kRed));
    EXPECT_TRUE(Near(target.Pixel(84, 86), kGreen));
    EXPECT_TRUE(Near(target.Pixel(64, 66), kBackground));
    EXPECT_TRUE(Near(target.Pixel(84, 66), kRed));

    layer->SetRendererEnabled(false);
    EXPECT_TRUE(Near(Draw(target, 64, 86), kBackground));
    EXPECT_TRUE(layer->solid(0, 0));
    EXPECT_FALSE(layer->solid(0, 1));
    layer->SetSolidTiles({1});
    EXPECT_FALSE(layer->solid(0, 0));
    EXPECT_TRUE(layer->solid(1, 0));
    EXPECT_FALSE(layer->solid(5, 0));
}

TEST_F(RenderSystemFixture, AMissingImageDrawsTheCheckerAndLogsOneLine) {
    LogCapture log;
    auto* s = AddSprite("ghost", "Art/nothing_here");
    EXPECT_TRUE(s->sprite().placeholder());
    SoftwareTarget target(108, 192);
    // The 64-pixel checker is centred on (54, 96); its cells are 8 pixels.
    EXPECT_TRUE(Near(Draw(target, 25, 67), kMagenta));
    EXPECT_TRUE(Near(target.Pixel(33, 67), kBlack));
    Draw(target, 0, 0);
    AddSprite("ghost2", "Art/nothing_here");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.Count("Art/nothing_here"), 1);
}

TEST_F(RenderSystemFixture, OverlaysDrawAfterTheWorldInOrderIntoTheViewport) {
    std::vector<std::string> calls;
    SoftwareTarget target(200, 192);
    int ads = rs->AddOverlay(RenderSystem::kAdOverlayOrder, [&](SDL_Renderer*, int w, int h) {
        calls.push_back("ads " + std::to_string(w) + "x" + std::to_string(h));
    });
    int gone = 0;
    rs->AddOverlay(RenderSystem::kUIOverlayOrder, [&](SDL_Renderer* r, int, int) {
        calls.push_back("ui");
        rs->RemoveOverlay(gone);  // removed while drawing: not called any more
        SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
        SDL_Rect box{0, 0, 4, 4};
        SDL_RenderFillRect(r, &box);
    });
    gone = rs->AddOverlay(150, [&](SDL_Renderer*, int, int) { calls.push_back("removed"); });
    Draw(target, 0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"ui", "ads 108x192"}));
    // (0, 0) of an overlay is the viewport's corner, not the bar's.
    EXPECT_TRUE(Near(target.Pixel(47, 1), kGreen));
    EXPECT_FALSE(Near(target.Pixel(1, 1), kGreen));
    rs->RemoveOverlay(ads);
    calls.clear();
    Draw(target, 0, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"ui"});
}

// An opaque backdrop over the whole view spares the background fill; anything
// less (short of an edge, see-through, turned) still gets it, so no pixel
// keeps what the last frame left there.
TEST_F(RenderSystemFixture, TheBackgroundIsFilledUnlessAnOpaqueBackdropHidesAllOfIt) {
    WritePng("Art/glass.png", 20, 20, {255, 0, 0, 128});
    WritePng("Art/clearleft.png", 20, 20, {0, 0, 0, 0}, kRed);
    const SDL_Color kHalfRed{128, 0, 64, 255};  // red at half strength over the background
    struct Case {
        const char* name;
        const char* image;
        float x;           // world units; the view is 1.08 x 1.92, centred on 0
        float rotation;    // degrees
        SDL_Color edge;    // the pixel at the middle of the right edge, (107, 96)
        SDL_Color corner;  // the pixel at (0, 0)
    };
    const Case cases[] = {
        {"opaque, past every edge", "Art/red", 0, 0, kRed, kRed},
        {"opaque, short of the right edge", "Art/red", -0.05f, 0, kBackground, kRed},
        {"see-through, past every edge", "Art/glass", 0, 0, kHalfRed, kHalfRed},
        {"opaque, turned, its box past every edge", "Art/red", 0, 45, kRed, kBackground},
        {"opaque where the edge is, clear in the corner", "Art/clearleft", 0, 0, kRed, kBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 114 x 198 pixels: three past each side of the view.
        SpriteRenderer* s = AddSprite("Backdrop", c.image, {c.x, 0, 0});
        s->transform().SetLocalScale({5.7f, 9.9f, 1});
        s->transform().SetRotation(c.rotation);
        SoftwareTarget t(108, 192);
        SDL_FillRect(t.surface, nullptr, SDL_MapRGBA(t.surface->format, 0, 255, 0, 255));
        SDL_Color edge = Draw(t, 107, 96);
        EXPECT_TRUE(Near(edge, c.edge)) << ToString(edge);
        EXPECT_TRUE(Near(t.Pixel(0, 0), c.corner)) << ToString(t.Pixel(0, 0));
        rs->DetachRenderer();
        world.Destroy(s->gameObject());
        world.Frame(0);
    }
}

TEST_F(RenderSystemFixture, WithoutARendererNothingIsDrawn) {
    AddSprite("red", "Art/red");
    bool called = false;
    rs->AddOverlay(100, [&](SDL_Renderer*, int, int) { called = true; });
    rs->Render();
    EXPECT_FALSE(called);
    EXPECT_EQ(rs->lastDrawCount(), 0);
    EXPECT_EQ(DrawOrder().size(), 1u);  // the lists are kept all the same
}

}  // namespace
