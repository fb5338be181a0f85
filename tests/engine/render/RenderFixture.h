/*
 * Gives render tests a private folder of generated images and a renderer whose pixels can be read
 * back. A test writes its images, lets the engine load them through the Resources root, draws into
 * a SoftwareTarget and compares Pixel with a colour through Near. The root and both caches are
 * shared by the whole process, so the fixture clears the caches before and after each test and
 * puts the root back.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/TextureCache.h"

// A resource root of its own, filled by the test with small images, and a
// clean texture cache around each test.
class RenderFixture : public ::testing::Test {
  protected:
    RenderFixture() {
        static int counter = 0;
        // The process id keeps parallel runs apart, the counter the tests within one run.
        root_ = std::filesystem::temp_directory_path() /
                ("trapwise_render_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
        engine::Resources::SetRoot(root_.string());
        engine::TextureCache::Instance().Clear();
        engine::AnimatorController::ClearCache();
    }
    ~RenderFixture() override {
        engine::TextureCache::Instance().Clear();
        engine::AnimatorController::ClearCache();
        engine::Resources::SetRoot(TRAPWISE_ASSETS_DIR);
        // With an error code remove_all reports failure instead of throwing, which would end the
        // process from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Makes the parent folders but not the file itself, so a test can name "Art/x.png" straight
    // away.
    std::filesystem::path File(const std::string& rel) {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        return p;
    }
    void WriteText(const std::string& rel, const std::string& text) {
        std::ofstream(File(rel), std::ios::binary) << text;
    }
    // A PNG of one colour, or of two halves (left, right) when right is given.
    void WritePng(const std::string& rel, int w, int h, SDL_Color left, SDL_Color right) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The right half takes the odd pixel: a width of 5 splits into 2 and 3, with no gap.
        SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
        SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
        ASSERT_EQ(IMG_SavePNG(s, File(rel).c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(s);
    }
    void WritePng(const std::string& rel, int w, int h, SDL_Color c) { WritePng(rel, w, h, c, c); }

    std::filesystem::path root_;
};

// SDL's software renderer drawing into a surface: no window, no display.
class SoftwareTarget {
  public:
    SoftwareTarget(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SoftwareTarget() {
        // The order matters: destroying the renderer frees its textures, so the cache must drop
        // them first, and the surface must outlast the renderer drawing into it.
        engine::TextureCache::Instance().ReleaseTextures(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Color Pixel(int x, int y) const {
        // The pitch is in bytes, so it is divided by 4 to step in pixels: 432 gives rows of 108. x
        // and y must lie inside the surface.
        Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Alpha is not compared. With the default tolerance 120 matches 128, but 119 does not.
inline bool Near(SDL_Color a, SDL_Color b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
inline std::string ToString(SDL_Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

inline constexpr SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kMagenta{255, 0, 255, 255}, kBlack{0, 0, 0, 255};
