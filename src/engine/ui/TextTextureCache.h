#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace engine {

// Rendered lines of text, kept as white textures keyed by renderer, font,
// pixel size and content; the colour is applied when drawing, so a colour
// fade makes no new textures. Lines unused for a while are dropped, so
// counters that change every frame do not pile up textures.
class TextTextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    static constexpr uint64_t kKeepFrames = 120;

    static TextTextureCache& Instance();
    ~TextTextureCache();

    // Null texture for empty text or when the font cannot render it.
    const Entry& Get(SDL_Renderer* renderer, const std::string& family, int pixelSize,
                     const std::string& text, uint64_t frame);
    // A line with its outline (eight copies of the glyphs haloPx around them
    // in halo, the glyphs over them in color, alpha ignored) composed once,
    // so a frame copies it once instead of nine times. It reaches haloPx past
    // the plain line on every side. One per line: new colours replace it.
    const Entry& GetOutlined(SDL_Renderer* renderer, const std::string& family, int pixelSize,
                             const std::string& text, SDL_Color color, SDL_Color halo, int haloPx,
                             uint64_t frame);
    void Sweep(uint64_t frame);
    void ReleaseTextures(SDL_Renderer* renderer);
    size_t size() const { return entries_.size(); }

  private:
    using Key = std::tuple<SDL_Renderer*, std::string, int, std::string>;
    struct Outlined {
        Entry entry;
        Uint32 color = 0, halo = 0;
        int haloPx = 0;
    };
    std::map<Key, Entry> entries_;
    std::map<Key, Outlined> outlined_;
};

}  // namespace engine
