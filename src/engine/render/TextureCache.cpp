#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/AlphaBleed.h"
#include "engine/render/ImageProbe.h"

namespace engine {
namespace {

constexpr int kScaleSteps = 256;  // raster scales are kept in 1/256 steps
constexpr int kMaxTextureSide = 8192;

int AtScale(int v, int q) {
    return int(std::lround(double(v) * q / kScaleSteps));
}

void Mirror(SDL_Surface* s, int mirror) {
    Uint32* px = static_cast<Uint32*>(s->pixels);
    const int stride = s->pitch / 4;
    if (mirror & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < s->h; ++y) std::reverse(px + y * stride, px + y * stride + s->w);
    if (mirror & SDL_FLIP_VERTICAL)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(px + y * stride, px + y * stride + s->w, px + (s->h - 1 - y) * stride);
}

}  // namespace

TextureCache& TextureCache::Instance() {
    static TextureCache cache;
    return cache;
}

// Textures die with their renderers, which are gone by now; only the pixels
// are ours to free.
TextureCache::~TextureCache() {
    FreeSurfaces();
}

int TextureCache::Quantise(float scale) {
    if (!(scale > 0)) scale = 1;
    return std::clamp(int(std::lround(scale * kScaleSteps)), 4, 16 * kScaleSteps);
}

TextureCache::Entry& TextureCache::Find(std::string_view path) {
    auto it = entries_.find(path);
    if (it != entries_.end()) return it->second;
    Entry& e = entries_[std::string(path)];
    if (path == kPlaceholderPath) {
        e.info.placeholder = true;
    } else if (e.info.file = Resources::ResolveFile(path, {".svg", ".png"}); e.info.file.empty()) {
        Log::Error("Image '" + std::string(path) + "' not found (looked for .svg and .png); " +
                   "drawing a placeholder");
        e.info.placeholder = true;
    } else if (!ImageProbe::Size(e.info.file, e.info.width, e.info.height)) {
        // Not a size we can read from the header: decode once to measure.
        if (SDL_Surface* s = Pixels(e, path, 0, 0)) {
            e.info.width = s->w;
            e.info.height = s->h;
        }
    }
    if (e.info.placeholder) e.info.width = e.info.height = kPlaceholderSize;
    return e;
}

const ImageInfo& TextureCache::Info(std::string_view path) {
    return Find(path).info;
}

SDL_Surface* TextureCache::Pixels(Entry& e, std::string_view path, int w, int h) {
    if (e.info.placeholder) return nullptr;
    e.surfaceUse = frame_;
    surfacesHeld_ = true;
    const bool svg = ImageProbe::IsSvgFile(e.info.file);
    if (e.surface && (!svg || (e.surfaceW == w && e.surfaceH == h))) return e.surface;
    if (!svg && e.loadTried) return nullptr;
    if (e.surface) SDL_FreeSurface(e.surface);
    e.surface = nullptr;
    e.loadTried = true;
    SDL_Surface* s = nullptr;
    const int askW = std::min(w, kMaxTextureSide), askH = std::min(h, kMaxTextureSide);
    if (svg) {
        // Kept from an earlier launch: ready, bled pixels.
        if (SDL_Surface* kept = disk_.Load(e.info.file, askW, askH)) {
            e.surface = kept;
            e.surfaceW = w;
            e.surfaceH = h;
            return kept;
        }
        if (SDL_RWops* rw = SDL_RWFromFile(e.info.file.c_str(), "rb")) {
            s = IMG_LoadSizedSVG_RW(rw, askW, askH);
            SDL_RWclose(rw);
        }
    } else {
        s = IMG_Load(e.info.file.c_str());
    }
    if (!s) {
        Log::Error("Image '" + e.info.file + "' (for '" + std::string(path) +
                   "') did not load: " + SDL_GetError() + "; drawing a placeholder");
        e.info.placeholder = true;
        return nullptr;
    }
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = c;
        if (!s) {
            Log::Error("Image '" + e.info.file + "' could not be converted: " + SDL_GetError() +
                       "; drawing a placeholder");
            e.info.placeholder = true;
            return nullptr;
        }
    }
    AlphaBleed::Apply(s);
    if (svg) disk_.Store(e.info.file, askW, askH, s);
    e.surface = s;
    e.surfaceW = w;
    e.surfaceH = h;
    return s;
}

// A new surface holding the region x, y, w, h (image pixels) at scale q.
SDL_Surface* TextureCache::Scaled(Entry& e, std::string_view path, int x, int y, int w, int h,
                                  int q, float& scale, bool borrow, bool& borrowed) {
    borrowed = false;
    const bool svg = ImageProbe::IsSvgFile(e.info.file);
    const int tw = std::clamp(AtScale(w, q), 1, kMaxTextureSide);
    const int th = std::clamp(AtScale(h, q), 1, kMaxTextureSide);
    // An SVG is rasterised so that the region comes out at whole pixels: the
    // edges between tiles then fall between pixels, not across them (where
    // two shapes' half-covered pixels would leave a see-through seam).
    const double sx = double(tw) / std::max(1, w), sy = double(th) / std::max(1, h);
    SDL_Surface* src = svg ? Pixels(e, path, std::max(1, int(std::lround(e.info.width * sx))),
                                    std::max(1, int(std::lround(e.info.height * sy))))
                           : Pixels(e, path, 0, 0);
    if (!src) return nullptr;
    SDL_Rect from = svg ? SDL_Rect{int(std::lround(x * sx)), int(std::lround(y * sy)), tw, th}
                        : SDL_Rect{x, y, w, h};
    SDL_Rect bounds{0, 0, src->w, src->h};
    if (!SDL_IntersectRect(&from, &bounds, &from)) return nullptr;
    scale = float(tw) / float(std::max(1, w));
    // The decoded pixels as they are: no copy to make (a full-window
    // backdrop would briefly cost three copies of itself instead of two).
    if (borrow && from.x == 0 && from.y == 0 && from.w == src->w && from.h == src->h &&
        tw == src->w && th == src->h) {
        borrowed = true;
        return src;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (from.w == tw && from.h == th) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(src, &from, out, nullptr);
    } else if (SDL_SoftStretchLinear(src, &from, out, nullptr) != 0) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(src, &from, out, nullptr);
    }
    return out;
}

SDL_Surface* TextureCache::MakePlaceholderSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    constexpr int kCell = kPlaceholderSize / 8;
    for (int cy = 0; cy < 8; ++cy)
        for (int cx = 0; cx < 8; ++cx) {
            SDL_Rect r{cx * kCell, cy * kCell, kCell, kCell};
            SDL_FillRect(s, &r, (cx + cy) % 2 ? black : magenta);
        }
    return s;
}

TextureCache::TextureRef TextureCache::Placeholder(SDL_Renderer* renderer) {
    auto& vars = textures_[Key{renderer, std::string(), -1, -1, -1, -1}];
    if (!vars.empty()) return vars.front().ref;
    TextureRef ref;
    ref.placeholder = true;
    if (SDL_Surface* s = MakePlaceholderSurface()) {
        ref.texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (ref.texture) SDL_SetTextureScaleMode(ref.texture, SDL_ScaleModeNearest);
    }
    vars.push_back({0, 0, ref, frame_, nullptr});
    return ref;
}

TextureCache::TextureRef TextureCache::Texture(SDL_Renderer* renderer, std::string_view path,
                                               float rasterScale, int mirror) {
    return RegionTexture(renderer, path, 0, 0, 0, 0, rasterScale, mirror);
}

TextureCache::TextureRef TextureCache::RegionTexture(SDL_Renderer* renderer, std::string_view path,
                                                     int x, int y, int w, int h, float rasterScale,
                                                     int mirror) {
    if (!renderer) return {};
    Entry& e = Find(path);
    if (e.info.placeholder) return Placeholder(renderer);
    if (w <= 0 || h <= 0 || (x == 0 && y == 0 && w == e.info.width && h == e.info.height))
        x = y = w = h = 0;
    const int q = Quantise(rasterScale);
    mirror &= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    std::vector<Variant>& vars = textures_[Key{renderer, e.info.file, x, y, w, h}];
    for (Variant& v : vars)
        if (v.scale == q && v.mirror == mirror) {
            v.lastUse = frame_;
            return v.ref;
        }

    // A large picture that takes over from another (the level list's backdrop
    // after the splash's): the old one goes before the new one is decoded
    // (and converted: two copies for a moment), so they are never all held.
    const bool large =
        w == 0 && int64_t(AtScale(e.info.width, q)) * AtScale(e.info.height, q) >= kLargePixels;
    if (large) DropLarge(frame_, &vars);
    float scale = 1;
    bool borrowed = false;  // s is the entry's decoded surface
    SDL_Surface* s =
        w > 0 ? Scaled(e, path, x, y, w, h, q, scale, !mirror, borrowed)
              : Scaled(e, path, 0, 0, e.info.width, e.info.height, q, scale, !mirror, borrowed);
    if (!s) return Placeholder(renderer);
    if (mirror) Mirror(s, mirror);
    TextureRef ref;
    ref.scale = scale;
    auto runs = std::make_shared<PixelRuns>(PixelRuns::Of(s));
    ref.opaque = runs->Kind(0, s->h, 0, s->w) == PixelRuns::Rows::Opaque;
    ref.runs = runs.get();
    ref.texture = SDL_CreateTextureFromSurface(renderer, s);
    if (!borrowed)
        SDL_FreeSurface(s);
    else if (w == 0 && ImageProbe::IsSvgFile(e.info.file))
        FreeSurface(e);  // an SVG rasterised for this one texture: no other part is wanted
    if (!ref.texture) {
        Log::Error("Texture for '" + e.info.file + "' could not be made: " + SDL_GetError());
        e.info.placeholder = true;
        return Placeholder(renderer);
    }
    SDL_SetTextureBlendMode(ref.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(ref.texture, SDL_ScaleModeLinear);
    // Scales not drawn in this frame or the last are from an old lens or window size.
    auto stale = [&](const Variant& v) { return v.lastUse + 1 < frame_; };
    if (std::any_of(vars.begin(), vars.end(), stale)) {
        for (Variant& v : vars)
            if (stale(v)) DestroyTexture(v.ref.texture);
        std::erase_if(vars, stale);
        ++generation_;
    }
    vars.push_back({q, mirror, ref, frame_, std::move(runs), large});
    return ref;
}

const std::vector<Uint32>* TextureCache::StretchedRows(const TextureRef& tex, int srcY, int srcH,
                                                       int dstH) {
    if (!tex.texture || !tex.runs || srcY < 0 || srcH <= 0 || srcY + srcH > tex.runs->height() ||
        dstH <= 0 || dstH > 65535)  // as far as SDL stretches
        return nullptr;
    Stretch& st = stretches_[tex.texture];
    if (!st.rows.empty() && st.srcY == srcY && st.srcH == srcH && int(st.rows.size()) == dstH)
        return &st.rows;
    st = {};
    // SDL's linear stretch works out each output row from the heights alone,
    // so a narrow strip of the rows gives the colours of the whole width.
    constexpr int kStrip = 16;
    SDL_Surface* strip =
        SDL_CreateRGBSurfaceWithFormat(0, kStrip, srcH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* tall =
        SDL_CreateRGBSurfaceWithFormat(0, kStrip, dstH, 32, SDL_PIXELFORMAT_ARGB8888);
    auto row = [](SDL_Surface* s, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    };
    if (strip && tall) {
        for (int y = 0; y < srcH; ++y)
            std::fill(row(strip, y), row(strip, y) + kStrip, tex.runs->RowColour(srcY + y));
        if (SDL_SoftStretchLinear(strip, nullptr, tall, nullptr) == 0) {
            st.rows.resize(size_t(dstH));
            for (int y = 0; y < dstH; ++y) st.rows[size_t(y)] = row(tall, y)[kStrip / 2];
        }
    }
    for (SDL_Surface* s : {strip, tall})
        if (s) SDL_FreeSurface(s);
    if (st.rows.empty()) {
        stretches_.erase(tex.texture);
        return nullptr;
    }
    st.srcY = srcY;
    st.srcH = srcH;
    return &st.rows;
}

void TextureCache::DestroyTexture(SDL_Texture* texture) {
    if (!texture) return;
    stretches_.erase(texture);
    SDL_DestroyTexture(texture);
}

void TextureCache::ReleaseTextures(SDL_Renderer* renderer) {
    ++generation_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (std::get<0>(it->first) == renderer) {
            for (Variant& v : it->second) DestroyTexture(v.ref.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    if (textures_.empty()) FreeSurfaces();
}

void TextureCache::FreeSurface(Entry& e) {
    if (e.surface) SDL_FreeSurface(e.surface);
    e.surface = nullptr;
    e.surfaceW = e.surfaceH = 0;
    if (!e.info.placeholder) e.loadTried = false;
}

void TextureCache::FreeSurfaces() {
    for (auto& [path, e] : entries_) FreeSurface(e);
    surfacesHeld_ = false;
}

void TextureCache::DropLarge(uint64_t drawnBefore, const std::vector<Variant>* keep) {
    bool dropped = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        std::vector<Variant>& vars = it->second;
        if (&vars == keep) {
            ++it;
            continue;
        }
        auto idle = [&](const Variant& v) { return v.large && v.lastUse < drawnBefore; };
        for (Variant& v : vars)
            if (idle(v)) {
                DestroyTexture(v.ref.texture);
                dropped = true;
            }
        std::erase_if(vars, idle);
        it = vars.empty() ? textures_.erase(it) : std::next(it);
    }
    if (dropped) ++generation_;
}

void TextureCache::NextFrame() {
    DropLarge(frame_, nullptr);
    ++frame_;
    if (!surfacesHeld_) return;
    // A decoded image serves the textures made of it in one go (a tileset's
    // tiles, a new scale); kept after, it would double what every image
    // costs (a full-window backdrop: 8 MB more at 1080x1920). One drawn again
    // later is decoded again (an SVG from the raster cache on disk).
    surfacesHeld_ = false;
    for (auto& [path, e] : entries_) {
        if (!e.surface) continue;
        if (e.surfaceUse + 1 < frame_)
            FreeSurface(e);
        else
            surfacesHeld_ = true;
    }
}

size_t TextureCache::decodedBytes() const {
    size_t bytes = 0;
    for (const auto& [path, e] : entries_)
        if (e.surface) bytes += size_t(e.surface->pitch) * size_t(e.surface->h);
    return bytes;
}

void TextureCache::Clear() {
    ++generation_;
    for (auto& [key, vars] : textures_)
        for (Variant& v : vars) DestroyTexture(v.ref.texture);
    textures_.clear();
    stretches_.clear();
    FreeSurfaces();
    entries_.clear();
}

}  // namespace engine
