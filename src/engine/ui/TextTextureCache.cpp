/*
 * Renders lines of text to SDL textures and hands the same texture out again while its key is
 * asked for. Get keeps plain white lines; GetOutlined has Compose blend glyphs and halo on the CPU
 * and uploads the coloured result. Both stamp the entry with the frame number, and Sweep destroys
 * entries whose stamp has grown too old. The cache owns the textures, and a returned reference
 * holds only until Sweep or ReleaseTextures erases its entry.
 */
#include "engine/ui/TextTextureCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/FontLibrary.h"

namespace engine {

TextTextureCache& TextTextureCache::Instance() {
    static TextTextureCache cache;
    return cache;
}

TextTextureCache::~TextTextureCache() {
    // At exit the renderers may be gone already; their textures went with them.
    entries_.clear();
    outlined_.clear();
}

const TextTextureCache::Entry& TextTextureCache::Get(SDL_Renderer* renderer,
                                                     const std::string& family, int pixelSize,
                                                     const std::string& text, uint64_t frame) {
    Key key{renderer, family, pixelSize, text};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        TTF_Font* font = FontLibrary::Instance().Get(family, pixelSize);
        if (font && !text.empty()) {
            SDL_Surface* surf =
                TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
            if (surf) {
                e.texture = SDL_CreateTextureFromSurface(renderer, surf);
                e.width = surf->w;
                e.height = surf->h;
                SDL_FreeSurface(surf);
                if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            }
        }
        // Stored even when nothing could be rendered, so a line that fails is not tried again on
        // every frame while its entry lives.
        it = entries_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame;
    return it->second;
}

namespace {

// Alpha goes in the top byte, so opaque red becomes 0xFFFF0000. GetOutlined compares these values
// to see whether a colour has changed.
Uint32 Pack(SDL_Color c) {
    return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
}

// The glyphs' coverage (the alpha of a white rendering) laid out as the
// outlined line: eight halo copies, then the glyphs, blended as SDL would
// blend them one after another onto the target, kept unpremultiplied.
SDL_Surface* Compose(SDL_Surface* glyphs, SDL_Color color, SDL_Color halo, int pad) {
    // The margin lies on both sides: a 100 x 30 line with pad 2 gives 104 x 34.
    const int w = glyphs->w, h = glyphs->h, W = w + 2 * pad, H = h + 2 * pad;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    std::vector<float> cov(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may exceed w * 4, so rows are found through a byte pointer.
        // Reading alpha as the top byte needs ARGB8888 input, which GetOutlined ensures by
        // converting first.
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
        for (int x = 0; x < w; ++x)
            cov[size_t(y) * size_t(w) + size_t(x)] = float(row[x] >> 24) / 255.0f;
    }
    // Margin pixels and shifted copies look past the glyph surface, where coverage is 0.
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : cov[size_t(y) * size_t(w) + size_t(x)];
    };
    const float haloA = float(halo.a) / 255.0f;
    for (int Y = 0; Y < H; ++Y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + Y * out->pitch);
        for (int X = 0; X < W; ++X) {
            float a = 0, r = 0, g = 0, b = 0;  // premultiplied
            // Source-over on premultiplied values. Two white layers of k 0.5 give a = 0.5, then
            // 0.75, and r = 127.5, then 191.25; r / a is still 255.
            auto over = [&](float k, SDL_Color c) {
                r = float(c.r) * k + r * (1 - k);
                g = float(c.g) * k + g * (1 - k);
                b = float(c.b) * k + b * (1 - k);
                a = k + a * (1 - k);
            };
            // The halo copies go down first so that the glyphs cover them. A copy shifted by dx *
            // pad takes its coverage from the pixel that far back.
            if (haloA > 0)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy)
                            over(at(X - pad - dx * pad, Y - pad - dy * pad) * haloA, halo);
            over(at(X - pad, Y - pad), color);
            // An untouched pixel has no colour to recover, and dividing by its alpha would divide
            // by zero.
            if (a <= 0) {
                row[X] = 0;
                continue;
            }
            // Clamped so that a rounding excess cannot spill into the neighbouring channel.
            auto byte = [](float v) { return Uint32(std::clamp(std::lround(v), 0L, 255L)); };
            // Dividing by alpha undoes the premultiplication. SDL_BLENDMODE_BLEND multiplies by
            // alpha itself, so premultiplied colours would leave dark edges.
            row[X] = byte(a * 255) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
        }
    }
    return out;
}

}  // namespace

const TextTextureCache::Entry& TextTextureCache::GetOutlined(SDL_Renderer* renderer,
                                                             const std::string& family,
                                                             int pixelSize, const std::string& text,
                                                             SDL_Color color, SDL_Color halo,
                                                             int haloPx, uint64_t frame) {
    // Fixed before the comparison below, so fading the text colour's alpha does not recompose the
    // line.
    color.a = 255;
    // A key not seen before gets a blank entry here; its lastUsed of 0 means not yet composed.
    Outlined& o = outlined_[Key{renderer, family, pixelSize, text}];
    if (o.entry.lastUsed == 0 || o.color != Pack(color) || o.halo != Pack(halo) ||
        o.haloPx != haloPx) {
        // This must come before the reset, which wipes the entry's pointer to the texture.
        if (o.entry.texture) SDL_DestroyTexture(o.entry.texture);
        o = {};
        TTF_Font* font = FontLibrary::Instance().Get(family, pixelSize);
        SDL_Surface* glyphs = font && !text.empty()
                                  ? TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255})
                                  : nullptr;
        if (glyphs && glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(glyphs);
            // If the conversion failed this is null, and the entry ends up without a texture.
            glyphs = c;
        }
        if (SDL_Surface* out =
                glyphs ? Compose(glyphs, color, halo, std::max(0, haloPx)) : nullptr) {
            o.entry.texture = SDL_CreateTextureFromSurface(renderer, out);
            o.entry.width = out->w;
            o.entry.height = out->h;
            SDL_FreeSurface(out);
            if (o.entry.texture) SDL_SetTextureBlendMode(o.entry.texture, SDL_BLENDMODE_BLEND);
        }
        if (glyphs) SDL_FreeSurface(glyphs);
        o.color = Pack(color);
        o.halo = Pack(halo);
        // The value as passed, not the clamped one, so the same call matches next time.
        o.haloPx = haloPx;
    }
    // At least 1, since a stamp of 0 would have the line composed again on the next call.
    o.entry.lastUsed = std::max<uint64_t>(frame, 1);
    return o.entry;
}

void TextTextureCache::Sweep(uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With 120 frames kept, a line last used at frame 10 survives frame 130 and goes at 131.
        // Adding to the stamp avoids the unsigned wrap that subtracting from an early frame number
        // would cause.
        if (frame > it->second.lastUsed + kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = outlined_.begin(); it != outlined_.end();) {
        if (frame > it->second.entry.lastUsed + kKeepFrames) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = outlined_.erase(it);
        } else {
            ++it;
        }
    }
}

// A texture works only with the renderer that made it, so entries are picked by the first part of
// the key and those of other renderers stay.
void TextTextureCache::ReleaseTextures(SDL_Renderer* renderer) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (std::get<0>(it->first) == renderer) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = outlined_.begin(); it != outlined_.end();) {
        if (std::get<0>(it->first) == renderer) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = outlined_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
