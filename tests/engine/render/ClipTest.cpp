#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/RenderView.h"

using namespace engine;

namespace {

// A 2x1 texture, red on the left and blue on the right, stretched far past
// the edges of a small target: the part that shows must be what an unclipped
// copy would show, flipped or not.
class ClipTest : public ::testing::TestWithParam<SDL_RendererFlip> {
protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA8888);
        auto* px = static_cast<Uint32*>(img->pixels);
        px[0] = SDL_MapRGBA(img->format, 255, 0, 0, 255);
        px[1] = SDL_MapRGBA(img->format, 0, 0, 255, 255);
        texture = SDL_CreateTextureFromSurface(renderer, img);
        SDL_FreeSurface(img);
    }
    void TearDown() override {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    SDL_Color At(int x, int y) {
        SDL_RenderPresent(renderer);
        Uint32 p = static_cast<Uint32*>(target->pixels)[y * target->w + x];
        SDL_Color c;
        SDL_GetRGBA(p, target->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

TEST_P(ClipTest, StretchedCopyPastTheEdgesShowsTheRightHalves) {
    SDL_RendererFlip flip = GetParam();
    RenderView view;
    view.renderer = renderer;
    view.width = 40;
    view.height = 20;
    view.pixelsPerUnit = 1;
    // 200 px wide, centred 10 px right of the middle: the seam between the
    // halves falls at x = 30 on the 40 px target.
    view.DrawQuad({texture, 1, false, true}, nullptr, {10, 0}, {200, 100}, 0, flip);
    SDL_Color left = At(5, 10), right = At(35, 10);
    bool mirrored = flip & SDL_FLIP_HORIZONTAL;
    EXPECT_EQ(left.r, mirrored ? 0 : 255) << "left of the seam";
    EXPECT_EQ(left.b, mirrored ? 255 : 0);
    EXPECT_EQ(right.r, mirrored ? 255 : 0) << "right of the seam";
    EXPECT_EQ(right.b, mirrored ? 0 : 255);
    EXPECT_EQ(At(29, 0).r, mirrored ? 0 : 255);
    EXPECT_EQ(At(31, 19).b, mirrored ? 0 : 255);
}

INSTANTIATE_TEST_SUITE_P(Flips, ClipTest, ::testing::Values(SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL));

}  // namespace
