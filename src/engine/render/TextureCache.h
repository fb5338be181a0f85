#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {

struct ImageInfo {
    int width = 0, height = 0;  // pixels, as drawn at the sprite's pixels-per-unit
    bool placeholder = false;   // did not load; the checker stands in
    std::string file;           // the resolved file, empty when not found
};

// Images by resource path: their sizes for everyone (headless too), and
// textures for the renderers that draw them. SVGs are rasterised at their own
// size times svgScale(), so art drawn at 100 px per unit stays sharp at
// 1080x1920. A file that does not load is reported once and replaced by a
// magenta and black checker.
class TextureCache {
  public:
    static constexpr int kPlaceholderSize = 64;
    // Asks for the checker on purpose (a stand-in already reported elsewhere).
    static constexpr std::string_view kPlaceholderPath = "#placeholder";

    struct TextureRef {
        SDL_Texture* texture = nullptr;
        float scale = 1;           // texture pixels per image pixel
        bool placeholder = false;  // draw the whole texture, whatever the region
    };

    static TextureCache& Instance();
    ~TextureCache();

    const ImageInfo& Info(std::string_view path);
    // The texture of the whole image, or of a region of it (tiles get their own
    // textures so filtering never bleeds in a neighbour).
    TextureRef Texture(SDL_Renderer* renderer, std::string_view path);
    TextureRef RegionTexture(SDL_Renderer* renderer, std::string_view path, int x, int y, int w,
                             int h);

    void SetSvgScale(float scale);
    float svgScale() const { return svgScale_; }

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
        SDL_Surface* surface = nullptr;  // pixels at the raster scale, while textures are made
        bool loadTried = false;
    };
    using Key = std::tuple<SDL_Renderer*, std::string, int, int, int, int>;

    Entry& Find(std::string_view path);
    SDL_Surface* Pixels(Entry& e, std::string_view path);
    float ScaleOf(const Entry& e) const;
    TextureRef Placeholder(SDL_Renderer* renderer);
    void FreeSurfaces();

    std::map<std::string, Entry, std::less<>> entries_;
    std::map<Key, TextureRef> textures_;
    float svgScale_ = 1;
    uint64_t generation_ = 1;
};

}  // namespace engine
