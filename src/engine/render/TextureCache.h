#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/PixelRuns.h"
#include "engine/render/RasterDiskCache.h"

namespace engine {

struct ImageInfo {
    int width = 0, height = 0;  // pixels, as drawn at the sprite's pixels-per-unit
    bool placeholder = false;   // did not load; the checker stands in
    std::string file;           // the resolved file, empty when not found
};

// Images by resource path: their sizes for everyone (headless too), and
// textures for the renderers that draw them. A texture is made at the raster
// scale asked for (texture pixels per image pixel): SVGs are rasterised at that
// size and PNGs resampled once, so sprites are drawn pixel for pixel, sharp,
// and on the software renderer without scaling each frame. A file that does
// not load is reported once and replaced by a magenta and black checker.
class TextureCache {
  public:
    static constexpr int kPlaceholderSize = 64;
    // Asks for the checker on purpose (a stand-in already reported elsewhere).
    static constexpr std::string_view kPlaceholderPath = "#placeholder";

    struct TextureRef {
        SDL_Texture* texture = nullptr;
        float scale = 1;                  // texture pixels per image pixel
        bool placeholder = false;         // draw the whole texture, whatever the region
        bool opaque = false;              // no pixel lets anything through: may skip blending
        const PixelRuns* runs = nullptr;  // its rows, kept by the cache with the texture
    };

    static TextureCache& Instance();
    ~TextureCache();

    const ImageInfo& Info(std::string_view path);
    // The texture of the whole image, or of a region of it (tiles get their own
    // textures so filtering never bleeds in a neighbour).
    // Only the newest scales of an image are kept: one asked for at a new
    // scale (a new lens or window size) replaces those not drawn lately.
    // mirror (SDL_FLIP_* bits) bakes a flip into the pixels: SDL's software
    // renderer flips by making a new surface on every copy.
    TextureRef Texture(SDL_Renderer* renderer, std::string_view path, float rasterScale = 1,
                       int mirror = 0);
    TextureRef RegionTexture(SDL_Renderer* renderer, std::string_view path, int x, int y, int w,
                             int h, float rasterScale = 1, int mirror = 0);

    // The colours of rows [srcY, srcY + srcH) of tex, rows each of one colour,
    // stretched to dstH rows exactly as SDL's linear scaling does: filling them
    // shows what the stretched copy would, for a fraction of the work. Kept
    // with the texture while the same rows and height are asked for. Null when
    // it cannot be made.
    const std::vector<Uint32>* StretchedRows(const TextureRef& tex, int srcY, int srcH, int dstH);

    // Where rasterised SVGs are kept between launches; empty (the default,
    // and what tests and the headless host keep): nowhere.
    void SetDiskCacheDirectory(std::string dir) { disk_.SetDirectory(std::move(dir)); }

    // Called once per rendered frame; tells recently drawn textures from old
    // ones, and lets go of decoded images no texture was made from lately and
    // of large pictures the frame did not draw.
    void NextFrame();

    // A whole image's texture of at least this many pixels (a backdrop, a
    // screen's background) is let go once a frame does not draw it, and when
    // another one is made: a screen left behind would keep a full-window
    // picture (8 MB at 1080x1920) for good. Smaller ones and tiles stay.
    static constexpr int kLargePixels = 512 * 512;
    // Bytes of decoded images held to make textures from.
    size_t decodedBytes() const;

    // Destroys the textures made for renderer; call before destroying it.
    void ReleaseTextures(SDL_Renderer* renderer);
    // Forgets everything; textures of all renderers are destroyed.
    void Clear();

    // Goes up whenever textures are destroyed, so holders of TextureRefs know
    // to fetch them again.
    uint64_t generation() const { return generation_; }

    // The checker, for tests and for code that needs a stand-in surface.
    static SDL_Surface* MakePlaceholderSurface();

  private:
    struct Entry {
        ImageInfo info;
        // Decoded pixels while textures are made: a PNG at its own size, an
        // SVG at the scale last rasterised.
        SDL_Surface* surface = nullptr;
        int surfaceW = 0, surfaceH = 0;  // the size an SVG was rasterised at
        uint64_t surfaceUse = 0;         // the frame that last made a texture of it
        bool loadTried = false;
    };
    struct Variant {
        int scale;  // quantised
        int mirror;
        TextureRef ref;
        uint64_t lastUse;
        std::shared_ptr<PixelRuns> runs;  // what ref.runs points at
        bool large = false;               // a whole image of kLargePixels or more
    };
    struct Stretch {
        int srcY = 0, srcH = 0;
        std::vector<Uint32> rows;
    };
    using Key = std::tuple<SDL_Renderer*, std::string, int, int, int, int>;

    static int Quantise(float scale);
    Entry& Find(std::string_view path);
    // The decoded image: an SVG rasterised at w x h (0: its own size), a PNG
    // at its own size whatever is asked.
    SDL_Surface* Pixels(Entry& e, std::string_view path, int w, int h);
    // With borrow, may return the entry's own decoded surface (borrowed set)
    // instead of a copy, when that is the region at that size already.
    SDL_Surface* Scaled(Entry& e, std::string_view path, int x, int y, int w, int h, int q,
                        float& scale, bool borrow, bool& borrowed);
    TextureRef Placeholder(SDL_Renderer* renderer);
    void FreeSurfaces();
    static void FreeSurface(Entry& e);
    void DestroyTexture(SDL_Texture* texture);
    // Destroys the large textures last drawn before frame `drawnBefore`, but
    // for those in keep.
    void DropLarge(uint64_t drawnBefore, const std::vector<Variant>* keep);

    std::map<std::string, Entry, std::less<>> entries_;
    std::map<Key, std::vector<Variant>> textures_;
    std::map<SDL_Texture*, Stretch> stretches_;  // by the texture stretched
    RasterDiskCache disk_;
    uint64_t generation_ = 1;
    uint64_t frame_ = 1;
    bool surfacesHeld_ = false;  // some entry holds decoded pixels
};

}  // namespace engine
