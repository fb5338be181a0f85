/*
 * Draws generated images through RenderView::DrawQuad and through SDL's own copy, each on a
 * software target of its own, and compares the results pixel by pixel. An image goes from a pixel
 * function to a surface, from there to a PNG under Art/, and comes back as a texture through the
 * shared TextureCache, once for each renderer. The pixel functions supply rows that are clear,
 * opaque, translucent, mixed or of one colour. A separate test puts the same kinds of rows to
 * PixelRuns directly, without any renderer.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RenderFixture.h"
#include "engine/render/PixelRuns.h"
#include "engine/render/RenderView.h"

using namespace engine;

namespace {

using Pixel = std::function<SDL_Color(int x, int y, int w, int h)>;

// The caller owns the returned surface and frees it. The function gets the image size too, so a
// pattern can place its bands by height.
SDL_Surface* MakeImage(int w, int h, const Pixel& pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = pixel(x, y, w, h);
            // pitch counts bytes and may include padding, so a row is pitch / 4 pixels long in
            // memory, not necessarily w.
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    return s;
}

// Sky: a vertical gradient, every row one colour.
SDL_Color Gradient(int, int y, int, int h) {
    // With h = 16 red runs from 40 in row 0 to 40 + 3000 / 16 = 227 in row 15, so a row taken from
    // the wrong place shows.
    return {Uint8(40 + 200 * y / h), Uint8(120 + y), 250, 255};
}
SDL_Color GradientClearBottom(int x, int y, int w, int h) {
    SDL_Color c = Gradient(x, y, w, h);
    // One translucent row makes the image as a whole not opaque, though every row is still of one
    // colour.
    if (y == h - 1) c.a = 128;
    return c;
}
// Hills: clear above, a translucent band, opaque below.
SDL_Color Hill(int x, int y, int, int h) {
    // For h = 12 rows 0 to 3 are clear, 4 and 5 the band, 6 to 11 opaque.
    if (y < h / 3) return {0, 0, 0, 0};
    // Every third column of the band is opaque, so opaque and translucent pixels alternate within
    // a row. At x = 19 the alpha is 60 + 171 = 231, still within a Uint8.
    if (y < h / 2) return {Uint8(10 * x), 200, 90, Uint8(x % 3 == 0 ? 255 : 60 + 9 * x)};
    return {Uint8(120 + x), Uint8(180 - y), 70, 255};
}
// Rows that change from clear to opaque to translucent every few rows, then a
// long opaque run.
SDL_Color Ragged(int x, int y, int, int) {
    if (y >= 12) return {Uint8(90 + x), 60, Uint8(4 * y), 255};
    switch (y % 3) {
        case 0:
            return {0, 0, 0, 0};
        case 1:
            return {200, Uint8(10 * x), 40, 255};
        default:
            return {30, 90, Uint8(8 * x), 140};
    }
}
// Neighbours differ both across and down, so no row is of one colour and a sample one pixel off
// gives the other colour.
SDL_Color Checker(int x, int y, int, int) {
    return (x + y) % 2 ? SDL_Color{250, 30, 30, 255} : SDL_Color{30, 30, 250, 255};
}

TEST(PixelRuns, TellsClearOpaqueAndOneColourRows) {
    SDL_Surface* s = MakeImage(12, 12, Hill);
    PixelRuns runs = PixelRuns::Of(s);
    // Freed before the first query: the runs have to answer without the surface's pixels.
    SDL_FreeSurface(s);
    using R = PixelRuns::Rows;
    // Rows y to y + h - 1, columns x0 up to but not including x1. Rows 3 and 4 span clear and
    // band, hence Mixed; the last two cases reach outside rows 0 to 11 and are Mixed as well.
    struct Case {
        int y, h, x0, x1;
        R kind;
    } cases[] = {
        {0, 4, 0, 12, R::Clear},  {4, 2, 0, 12, R::Mixed},  {6, 6, 0, 12, R::Opaque},
        {3, 2, 0, 12, R::Mixed},  {0, 12, 0, 12, R::Mixed}, {11, 1, 11, 12, R::Opaque},
        {-1, 2, 0, 12, R::Mixed}, {10, 4, 0, 12, R::Mixed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runs.Kind(c.y, c.h, c.x0, c.x1), c.kind)
            << "rows " << c.y << "+" << c.h << ", columns " << c.x0 << ".." << c.x1;
    EXPECT_TRUE(runs.UniformRows({0, 0, 12, 4})) << "clear rows are of one colour";
    EXPECT_FALSE(runs.UniformRows({0, 6, 2, 1})) << "each opaque pixel differs";

    s = MakeImage(8, 6, Gradient);
    runs = PixelRuns::Of(s);
    EXPECT_TRUE(runs.UniformRows({0, 0, 8, 6}));
    // The colour is compared as a raw ARGB8888 value, so the surface must live until here.
    EXPECT_EQ(runs.RowColour(3), static_cast<Uint32*>(s->pixels)[3 * (s->pitch / 4)]);
    EXPECT_FALSE(runs.UniformRows({0, 4, 8, 3})) << "past the last row";
    SDL_FreeSurface(s);
}

// The cheaper copies of the software renderer must draw what SDL's own copy
// of the same quad draws, pixel for pixel, over a background that shows
// any blending that went wrong.
class SoftwareCopyTest : public RenderFixture {
  protected:
    static constexpr int kW = 60, kH = 80;

    // The width and height must equal those of the SoftwareTarget, since the tests work out quad
    // centres from kW and kH.
    static RenderView SoftwareView(SDL_Renderer* r) {
        RenderView view;
        view.renderer = r;
        view.textures = &TextureCache::Instance();
        view.width = kW;
        view.height = kH;
        view.software = true;
        return view;
    }

    void Background(SDL_Renderer* r) {
        for (int y = 0; y < kH; y += 4)
            for (int x = 0; x < kW; x += 4) {
                // No channel wraps: the last cell, at 56,76, gets 224, 228, 143. Red tells the
                // columns apart and green the rows.
                SDL_SetRenderDrawColor(r, Uint8(x * 4), Uint8(y * 3), Uint8(255 - x * 2), 255);
                SDL_Rect cell{x, y, 4, 4};
                SDL_RenderFillRect(r, &cell);
            }
    }
    // Draws the image at dst (pixels) both ways; the number of pixels that differ.
    int Differences(const std::string& name, const Pixel& pixel, int w, int h, SDL_Rect dst,
                    Uint8 alpha, SDL_Rect* src = nullptr, bool snapEdges = false) {
        SDL_Surface* img = MakeImage(w, h, pixel);
        EXPECT_EQ(IMG_SavePNG(img, File("Art/" + name + ".png").c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(img);
        // An SDL texture belongs to the renderer that made it, so each target needs its own from
        // prepare.
        SoftwareTarget ours(kW, kH), theirs(kW, kH);
        auto prepare = [&](SDL_Renderer* r) {
            Background(r);
            auto ref = TextureCache::Instance().Texture(r, "Art/" + name);
            SDL_SetTextureAlphaMod(ref.texture, alpha);
            // Blending is left off only for an opaque image at full alpha; a faded one needs it
            // even when every pixel is opaque.
            SDL_SetTextureBlendMode(
                ref.texture, ref.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            return ref;
        };
        auto mine = prepare(ours.renderer);
        RenderView view = SoftwareView(ours.renderer);
        // DrawQuad takes the centre measured from the middle of the view with y up, while dst is a
        // top-left corner with y down. For {5, 6, 40, 61} the centre is -5, 3.5.
        Vec2 centre{dst.x + dst.w * 0.5f - kW * 0.5f, kH * 0.5f - (dst.y + dst.h * 0.5f)};
        view.DrawQuad(mine, src, centre, {float(dst.w), float(dst.h)}, 0, SDL_FLIP_NONE, snapEdges);
        SDL_RenderPresent(ours.renderer);

        auto plain = prepare(theirs.renderer);
        SDL_FRect to{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
        SDL_RenderCopyF(theirs.renderer, plain.texture, src, &to);
        SDL_RenderPresent(theirs.renderer);

        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                SDL_Color a = ours.Pixel(x, y), b = theirs.Pixel(x, y);
                // Only colour is compared; the targets' alpha does not count.
                if (a.r != b.r || a.g != b.g || a.b != b.b) {
                    // Reports the first differing pixel alone, as a wrong picture could otherwise
                    // print up to 4800 messages.
                    if (differ == 0)
                        ADD_FAILURE() << name << ": first difference at " << x << "," << y << ": "
                                      << ToString(a) << " instead of " << ToString(b);
                    ++differ;
                }
            }
        return differ;
    }
};

// The faint last sky row is in sight at {5, 5, 40, 60}, covering 61.25 to 65, but at {-10, -10,
// 80, 200} it starts at 177.5, below the 80-pixel target.
TEST_F(SoftwareCopyTest, CheaperCopiesDrawWhatSdlDraws) {
    struct Case {
        const char* name;
        Pixel pixel;
        int w, h;
        SDL_Rect dst;
        Uint8 alpha = 255;
    } cases[] = {
        {"sky_past_every_edge", Gradient, 8, 16, {-30, -50, 200, 300}},
        {"sky_inside", Gradient, 8, 16, {5, 6, 40, 61}},
        {"sky_faded", Gradient, 8, 16, {5, 6, 40, 61}, 128},
        {"sky_clear_row_in_sight", GradientClearBottom, 8, 16, {5, 5, 40, 60}},
        {"sky_clear_row_out_of_sight", GradientClearBottom, 8, 16, {-10, -10, 80, 200}},
        {"hill_unscaled", Hill, 20, 12, {10, 20, 20, 12}},
        {"hill_unscaled_faded", Hill, 20, 12, {10, 20, 20, 12}, 100},
        {"hill_unscaled_past_the_edge", Hill, 20, 12, {50, -4, 20, 12}},
        {"hill_stretched", Hill, 20, 12, {3, 30, 45, 31}},
        {"ragged_unscaled", Ragged, 16, 30, {7, 9, 16, 30}},
        {"checker_stretched", Checker, 6, 6, {-7, 10, 70, 33}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Differences(c.name, c.pixel, c.w, c.h, c.dst, c.alpha), 0) << c.name;
}

TEST_F(SoftwareCopyTest, APieceAPixelSmallerThanItsTextureIsCutNotScaled) {
    // Snapped edges made the piece 19x11 of a 20x12 texture: it keeps its
    // left and bottom pixels, unscaled, as SDL draws that part.
    SDL_Rect part{0, 1, 19, 11};
    SDL_Surface* img = MakeImage(20, 12, Hill);
    ASSERT_EQ(IMG_SavePNG(img, File("Art/cut.png").c_str()), 0);
    SDL_FreeSurface(img);
    // Drawn through DrawQuad with the whole image as its source...
    SoftwareTarget ours(kW, kH), theirs(kW, kH);
    for (SDL_Renderer* r : {ours.renderer, theirs.renderer}) Background(r);
    auto mine = TextureCache::Instance().Texture(ours.renderer, "Art/cut");
    RenderView view = SoftwareView(ours.renderer);
    SDL_Rect whole{0, 0, 20, 12};
    // The top-left corner is to land on 10,20, so half of 19x11 is added before changing to view
    // coordinates.
    view.DrawQuad(mine, &whole, {10 + 9.5f - kW * 0.5f, kH * 0.5f - (20 + 5.5f)}, {19, 11}, 0,
                  SDL_FLIP_NONE, true);
    SDL_RenderPresent(ours.renderer);
    // ...and the part copied by SDL.
    auto plain = TextureCache::Instance().Texture(theirs.renderer, "Art/cut");
    // Same size as the part, so SDL does not scale either.
    SDL_Rect at{10, 20, 19, 11};
    SDL_RenderCopy(theirs.renderer, plain.texture, &part, &at);
    SDL_RenderPresent(theirs.renderer);
    // Covers the whole target, so a pixel drawn outside the 19x11 piece fails too.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            SDL_Color a = ours.Pixel(x, y), b = theirs.Pixel(x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b)
                << "at " << x << "," << y << ": " << ToString(a) << " instead of " << ToString(b);
        }
}

}  // namespace
