/*
 * Checks image geometry and drawing: the polygon left by a partial fill, the size taken from a
 * sprite, and the pixels that reach a software renderer. Fill tests work in the unit square, where
 * area and sample points are easy to state. Sprite tests write small SVG files to a temporary
 * folder, point Resources at it, and put the old root back at the end. Pixel tests draw into an
 * SDL surface and read its memory.
 */
#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/assets/Resources.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::test {
namespace {

class ImageTest : public UiFixture {};

// Area of a convex polygon, by the shoelace formula.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // The index wraps so that the last corner is joined to the first.
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    // The sum is negative for one winding direction, so the sign is dropped and either order of
    // corners works. An empty polygon gives 0.
    return std::abs(a) / 2;
}

TEST_F(ImageTest, FilledImagesShowTheirAmount) {
    using M = Image::FillMethod;
    struct Case {
        M method;
        int origin;
        bool clockwise;
        float amount;
        // In the unit square a straight fill covers exactly its amount. The 216 degree case is
        // half the square plus a triangle for the other 36 degrees, with legs 0.5 and 0.5 *
        // tan(36), about 0.591 in all and not 0.6.
        float area;
        // Area alone cannot tell which side is filled, so these two points pin down origin and
        // direction.
        Vec2 mustContain, mustNotContain;  // sample points in 0..1
    } cases[] = {
        {M::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {M::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {M::Vertical, 0, true, 0.5f, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
        {M::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
        // From the bottom, clockwise: the bottom-left quarter first.
        {M::Radial360, 0, true, 0.25f, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        {M::Radial360, 0, false, 0.25f, 0.25f, {0.8f, 0.2f}, {0.2f, 0.2f}},
        {M::Radial360, 2, true, 0.5f, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {M::Radial360, 1, true, 0.125f, 0.125f, {0.9f, 0.4f}, {0.9f, 0.6f}},
        // Radial fills go by angle: 216 degrees from the bottom cover a bit less area.
        {M::Radial360,
         0,
         true,
         0.6f,
         0.5f + 0.25f * std::tan(36 * kDegToRad) / 2,
         {0.3f, 0.8f},
         {0.6f, 0.1f}},
    };
    auto inside = [](const std::vector<Vec2>& poly, Vec2 p) {
        // Convex: the point is on the same side of every edge.
        int sign = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            int s = cross > 1e-6f ? 1 : cross < -1e-6f ? -1 : 0;
            // A point on an edge's line has no side, so it neither sets the sign nor fails the
            // test.
            if (s == 0) continue;
            if (sign == 0) sign = s;
            if (s != sign) return false;
        }
        // An empty polygon has no edges to fail and would count as containing the point; the area
        // check catches that case.
        return true;
    };
    Image* img = Box(canvasObj, "Bar", {}, {100, 100});
    img->type = Image::Type::Filled;
    for (auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->SetFillAmount(c.amount);
        auto poly = img->FillPolygon();
        std::string what = "method " + std::to_string(int(c.method)) + " origin " +
                           std::to_string(c.origin) + " amount " + std::to_string(c.amount);
        EXPECT_NEAR(Area(poly), c.area, 1e-4) << what;
        EXPECT_TRUE(inside(poly, c.mustContain)) << what;
        EXPECT_FALSE(inside(poly, c.mustNotContain)) << what;
    }
    img->SetFillAmount(0);
    EXPECT_TRUE(img->FillPolygon().empty());
    img->SetFillAmount(7);
    // Amounts above 1 are clamped, so 7 fills the whole square.
    EXPECT_EQ(img->fillAmount(), 1);
    EXPECT_NEAR(Area(img->FillPolygon()), 1, 1e-5);
}

TEST_F(ImageTest, NativeSizeComesFromTheSprite) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "trapwise_ui_image_test";
    fs::create_directories(root / "UI");
    std::ofstream(root / "UI" / "badge.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"><rect width="120" height="80" fill="#f00"/></svg>)";
    // The resource root and the texture cache are shared by the whole process, so the old root is
    // kept to be restored below.
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(root.string());
    // Clearing here keeps textures loaded under the old root from being used, and clearing again
    // at the end drops those loaded from the temporary folder.
    TextureCache::Instance().Clear();

    Image* img = Box(canvasObj, "Badge", {}, {10, 10});
    img->SetSprite("UI/badge");
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform().size(), (Vec2{120, 80}));

    Resources::SetRoot(oldRoot);
    TextureCache::Instance().Clear();
    fs::remove_all(root);
}

TEST_F(ImageTest, DrawsIntoTheRendererWithGroupAlpha) {
    // The surface is a tenth of 1080 by 1920, and its 32-bit format lets a pixel be read as one
    // Uint32.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    ASSERT_NE(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    Image* img = Box(canvasObj, "Red", {}, {540, 960});  // the middle quarter at 1/10 scale
    img->color = {1, 0, 0, 1};
    // The centre at y -800 lands on row (960 + 800) / 10 = 176, so the bar covers rows 171 to 181.
    // Half filled, it reaches from column 0 to 54.
    Image* bar = Box(canvasObj, "Bar", {0, -800}, {1080, 100});
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.5f);
    ui().Draw(r, 108, 192);
    auto pixel = [&](int x, int y) {
        // pitch is in bytes and may include padding at the end of a row, so it is divided by 4 to
        // step in pixels.
        Uint32 p = static_cast<Uint32*>(surf->pixels)[y * (surf->pitch / 4) + x];
        Uint8 cr, cg, cb, ca;
        SDL_GetRGBA(p, surf->format, &cr, &cg, &cb, &ca);
        return SDL_Color{cr, cg, cb, ca};
    };
    EXPECT_EQ(canvas->scaleFactor(), 0.1f);
    EXPECT_EQ(pixel(54, 96).r, 255);
    // The red box covers columns 27 to 81, so column 10 still shows the black background.
    EXPECT_EQ(pixel(10, 96).r, 0);
    EXPECT_EQ(pixel(20, 180).g, 255);  // filled half of the bar: white
    EXPECT_EQ(pixel(80, 180).g, 0);

    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    // Without a fresh black background the half-transparent red would blend over the earlier solid
    // red and stay at 255.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    ui().Draw(r, 108, 192);
    // Half of 255 over black is about 128, with some room for rounding.
    EXPECT_NEAR(pixel(54, 96).r, 128, 2);

    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}

// An SVG shown larger than its own size is rasterised at the size it shows,
// so its edges stay sharp; sliced art keeps its borders' size.
TEST_F(ImageTest, AnSvgIsRasterisedAtTheSizeItShows) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "trapwise_ui_image_raster_test";
    fs::create_directories(root / "UI");
    std::ofstream(root / "UI" / "halves.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
        << R"(<rect width="10" height="20" fill="#f00"/><rect x="10" width="10" height="20" fill="#00f"/></svg>)";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(root.string());
    TextureCache::Instance().Clear();

    // At 1080 x 1920 the canvas is at scale 1: the image shows 200 pixels wide.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    Image* img = Box(canvasObj, "Halves", {}, {200, 200});
    img->SetSprite("UI/halves");
    // Draws the whole UI again on each call, then reads one pixel from row 960, the middle of the
    // image.
    auto colourAt = [&](int x) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        ui().Draw(r, 1080, 1920);
        Uint32 p = static_cast<Uint32*>(surf->pixels)[960 * (surf->pitch / 4) + x];
        Uint8 cr, cg, cb;
        SDL_GetRGB(p, surf->format, &cr, &cg, &cb);
        return SDL_Color{cr, cg, cb, 255};
    };
    // The halves meet at x = 540: a stretched 20-pixel raster would blend
    // them over ten pixels on either side.
    for (int x : {532, 539}) EXPECT_GE(colourAt(x).r, 250) << x;
    // The image covers columns 440 to 640 and its blue half starts at 540. Sampling right at the
    // seam and 8 pixels away would show any blending from a stretched small raster.
    for (int x : {540, 548}) EXPECT_GE(colourAt(x).b, 250) << x;

    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
    Resources::SetRoot(oldRoot);
    TextureCache::Instance().Clear();
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine::test
