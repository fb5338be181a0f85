#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/AlphaBleed.h"
#include "engine/render/ImageProbe.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

using TextureCacheFixture = RenderFixture;

TEST(ImageProbe, ReadsTheSizeOfAnSvgFromItsRootElement) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)", true, 120, 80},
        {R"(<?xml version="1.0"?><svg width="64px" height='32.5px' viewBox="0 0 8 4">)", true, 64,
         33},
        {R"(<svg viewBox="0 0 300 150">)", true, 300, 150},
        {R"(<svg width="100%" height="100%" viewBox="0,0,40,20">)", true, 40, 20},
        {R"(<svg stroke-width="3" width="10" height="12">)", true, 10, 12},
        {R"(<svg>)", false, 0, 0},
        {R"(<html></html>)", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ImageProbe::SvgSize(c.text, w, h), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(w, c.w) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
    }
}

TEST_F(TextureCacheFixture, SpritesKnowTheirSizeWithoutARenderer) {
    WritePng("Art/box.png", 30, 50, kRed);
    WriteText("Art/hero.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">
<rect width="120" height="80" fill="#ff0000"/></svg>)");
    Sprite png = Sprite::Load("Art/box");
    EXPECT_EQ(png.width(), 30);
    EXPECT_EQ(png.height(), 50);
    EXPECT_NEAR(png.size().y, 0.5f, 1e-6);
    Sprite svg = Sprite::Load("Art/hero", 40);
    EXPECT_EQ(svg.width(), 120);
    EXPECT_NEAR(svg.size().x, 3.0f, 1e-6);
    EXPECT_FALSE(svg.placeholder());
}

TEST_F(TextureCacheFixture, SvgIsRasterisedAtTheScaleAskedAndKeepsItsSize) {
    WriteText("Art/hero.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="30">
<rect width="50" height="30" fill="#00ff00"/></svg>)");
    TextureCache& cache = TextureCache::Instance();
    SoftwareTarget target(8, 8);
    TextureCache::TextureRef ref = cache.Texture(target.renderer, "Art/hero", 2);
    ASSERT_NE(ref.texture, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(ref.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 60);
    EXPECT_FLOAT_EQ(ref.scale, 2);
    EXPECT_FALSE(ref.placeholder);
    EXPECT_EQ(Sprite::Load("Art/hero").width(), 50);
    // The same texture comes back from the cache.
    EXPECT_EQ(cache.Texture(target.renderer, "Art/hero", 2).texture, ref.texture);
}

// A decoded image is let go once its textures are made: kept, it doubled what
// every image costs. A PNG (tiles are cut from it) stays for the frame after;
// an SVG rasterised for one whole texture goes at once. One needed again (a
// new tile, a new scale) is decoded again, with the same pixels, never a
// placeholder.
TEST_F(TextureCacheFixture, DecodedImagesGoOnceTheirTexturesAreMadeAndComeBackWhenNeeded) {
    WritePng("Art/halves.png", 20, 10, kRed, kBlue);
    WriteText("Art/field.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
<rect width="10" height="10" fill="#ff0000"/><rect x="10" width="10" height="10" fill="#0000ff"/></svg>)");
    struct Case {
        const char* path;
        bool keptForTheNextFrame;
    };
    for (const Case& c : {Case{"Art/halves", true}, Case{"Art/field", false}}) {
        SCOPED_TRACE(c.path);
        TextureCache& cache = TextureCache::Instance();
        SoftwareTarget target(10, 10);
        ASSERT_FALSE(cache.Texture(target.renderer, c.path, 1).placeholder);
        EXPECT_EQ(cache.decodedBytes() > 0, c.keptForTheNextFrame);
        cache.NextFrame();
        cache.NextFrame();
        EXPECT_EQ(cache.decodedBytes(), 0u);
        // The right half as a tile of its own, then the whole at a new scale.
        TextureCache::TextureRef tile =
            cache.RegionTexture(target.renderer, c.path, 10, 0, 10, 10, 1);
        ASSERT_FALSE(tile.placeholder);
        ASSERT_EQ(SDL_RenderCopy(target.renderer, tile.texture, nullptr, nullptr), 0);
        SDL_RenderFlush(target.renderer);
        EXPECT_TRUE(Near(target.Pixel(5, 5), kBlue)) << ToString(target.Pixel(5, 5));
        EXPECT_FALSE(cache.Texture(target.renderer, c.path, 0.5f).placeholder);
    }
}

TEST_F(TextureCacheFixture, AnImageThatDoesNotLoadIsReportedOnceAndReplaced) {
    WriteText("Art/garbage.png", "this is not an image");
    // A good header with nothing after it: the size reads, the pixels do not.
    WriteText("Art/cut.png",
              std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24));
    WriteText("Art/empty.svg", "<svg></svg>");
    struct Case {
        const char* path;
        const char* logged;
    } cases[] = {
        {"Art/missing", "'Art/missing' not found"},
        {"Art/garbage", "garbage.png"},
        {"Art/cut", "cut.png"},
        {"../outside", "'../outside' not found"},
    };
    SoftwareTarget target(8, 8);
    TextureCache& cache = TextureCache::Instance();
    for (const Case& c : cases) {
        LogCapture log;
        Sprite s = Sprite::Load(c.path);
        TextureCache::TextureRef ref = cache.Texture(target.renderer, c.path);
        cache.Texture(target.renderer, c.path);
        Sprite::Load(c.path);
        EXPECT_TRUE(ref.placeholder) << c.path;
        ASSERT_NE(ref.texture, nullptr) << c.path;
        EXPECT_TRUE(cache.Info(c.path).placeholder) << c.path;
        EXPECT_EQ(log.Count(c.logged), 1) << c.path;
        EXPECT_LE(log.lines.size(), 2u) << c.path;  // the path check may add its own line
    }
}

}  // namespace

namespace {

TEST(AlphaBleed, ClearPixelsTakeTheirNeighboursColourAndStayClear) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    Uint32* px = static_cast<Uint32*>(s->pixels);
    px[0] = 0xffff0000;  // opaque red
    px[1] = 0x01000000;  // a stray, almost clear black pixel
    px[2] = 0x00000000;  // clear, beside a stray and a half-blue pixel
    px[3] = 0x800000ff;  // half blue
    engine::AlphaBleed::Apply(s);
    EXPECT_EQ(px[0], 0xffff0000u);
    EXPECT_EQ(px[1], 0x01ff0000u);
    EXPECT_EQ(px[2], 0x000000ffu);
    EXPECT_EQ(px[3], 0x800000ffu);
    SDL_FreeSurface(s);
}

}  // namespace

namespace {

TEST_F(TextureCacheFixture, KeepsOnlyTheScalesDrawnLately) {
    WritePng("Art/box.png", 20, 10, kRed, kBlue);
    TextureCache& cache = TextureCache::Instance();
    SoftwareTarget target(8, 8);
    auto size = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    TextureCache::TextureRef one = cache.Texture(target.renderer, "Art/box", 1);
    TextureCache::TextureRef half = cache.Texture(target.renderer, "Art/box", 0.5f);
    EXPECT_EQ(size(half.texture), (std::pair{10, 5}));
    // Both drawn in this frame: both kept.
    EXPECT_EQ(cache.Texture(target.renderer, "Art/box", 1).texture, one.texture);
    uint64_t generation = cache.generation();
    cache.NextFrame();
    cache.NextFrame();
    cache.Texture(target.renderer, "Art/box", 0.5f);
    cache.NextFrame();
    // A new lens: the scale not drawn for two frames goes, the other stays.
    TextureCache::TextureRef twice = cache.Texture(target.renderer, "Art/box", 2);
    EXPECT_EQ(size(twice.texture), (std::pair{40, 20}));
    EXPECT_GT(cache.generation(), generation);
    EXPECT_EQ(cache.Texture(target.renderer, "Art/box", 0.5f).texture, half.texture);
    // A mirrored copy is a texture of its own; a fully covered image is opaque.
    // (Compared with a live unmirrored one: the evicted one's address may be reused.)
    TextureCache::TextureRef plain = cache.Texture(target.renderer, "Art/box", 1);
    TextureCache::TextureRef mirrored =
        cache.Texture(target.renderer, "Art/box", 1, SDL_FLIP_HORIZONTAL);
    EXPECT_NE(mirrored.texture, plain.texture);
    EXPECT_TRUE(mirrored.opaque);
}

// A screen left behind would keep its full-window picture for good: a large
// whole image goes once a frame does not draw it, or at once when another
// large one is made in a frame that has not drawn it. Small images, and tiles
// (their holders keep them without asking each frame), stay.
TEST_F(TextureCacheFixture, LargePicturesGoWhenAFrameDoesNotDrawThem) {
    for (const char* name :
         {"Art/splash.png", "Art/list.png", "Art/sky.png", "Art/tiles.png", "Art/icon.png"})
        WritePng(name, 32, 32, kRed, kBlue);
    TextureCache& cache = TextureCache::Instance();
    SoftwareTarget target(8, 8);
    // At 16 times, 512 x 512: kLargePixels.
    auto large = [&](const char* path) { return cache.Texture(target.renderer, path, 16); };
    auto icon = [&] { return cache.Texture(target.renderer, "Art/icon", 1); };
    auto tile = [&] { return cache.RegionTexture(target.renderer, "Art/tiles", 0, 0, 16, 32, 32); };
    // Frames that draw the splash and the icon, until no decoded image is held.
    tile();
    for (int i = 0; i < 3; ++i) {
        cache.NextFrame();
        large("Art/splash");
        icon();
    }
    ASSERT_EQ(cache.decodedBytes(), 0u);
    // A frame without the splash: it goes; the icon and the tile stay.
    cache.NextFrame();
    icon();
    uint64_t generation = cache.generation();
    cache.NextFrame();
    EXPECT_GT(cache.generation(), generation);
    icon();
    tile();
    EXPECT_EQ(cache.decodedBytes(), 0u) << "the icon or the tile was made again";
    EXPECT_FALSE(large("Art/splash").placeholder);
    EXPECT_GT(cache.decodedBytes(), 0u) << "the splash's picture was kept";

    // Handing over within a frame: the sky, drawn in this frame, stays; the
    // splash, drawn only in the last, goes as the list's picture is made.
    cache.NextFrame();
    large("Art/splash");
    large("Art/sky");
    cache.NextFrame();
    SDL_Texture* sky = large("Art/sky").texture;
    generation = cache.generation();
    large("Art/list");
    EXPECT_GT(cache.generation(), generation);
    EXPECT_EQ(large("Art/sky").texture, sky);
}

}  // namespace
