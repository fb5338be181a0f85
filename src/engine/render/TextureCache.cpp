#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/AlphaBleed.h"
#include "engine/render/ImageProbe.h"

namespace engine {

TextureCache& TextureCache::Instance() {
    static TextureCache cache;
    return cache;
}

// Textures die with their renderers, which are gone by now; only the pixels
// are ours to free.
TextureCache::~TextureCache() {
    FreeSurfaces();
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
        if (SDL_Surface* s = Pixels(e, path)) {
            float scale = ScaleOf(e);
            e.info.width = int(std::lround(s->w / scale));
            e.info.height = int(std::lround(s->h / scale));
        }
    }
    if (e.info.placeholder) e.info.width = e.info.height = kPlaceholderSize;
    return e;
}

const ImageInfo& TextureCache::Info(std::string_view path) {
    return Find(path).info;
}

float TextureCache::ScaleOf(const Entry& e) const {
    return ImageProbe::IsSvgFile(e.info.file) ? svgScale_ : 1.0f;
}

SDL_Surface* TextureCache::Pixels(Entry& e, std::string_view path) {
    if (e.surface || e.info.placeholder) return e.surface;
    if (e.loadTried) return nullptr;
    e.loadTried = true;
    SDL_Surface* s = nullptr;
    if (ImageProbe::IsSvgFile(e.info.file)) {
        SDL_RWops* rw = SDL_RWFromFile(e.info.file.c_str(), "rb");
        if (rw) {
            int w = e.info.width > 0 ? int(std::lround(e.info.width * svgScale_)) : 0;
            int h = e.info.height > 0 ? int(std::lround(e.info.height * svgScale_)) : 0;
            s = IMG_LoadSizedSVG_RW(rw, w, h);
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
    e.surface = s;
    return s;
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
    Key key{renderer, std::string(), -1, -1, -1, -1};
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    TextureRef ref;
    ref.placeholder = true;
    if (SDL_Surface* s = MakePlaceholderSurface()) {
        ref.texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (ref.texture) SDL_SetTextureScaleMode(ref.texture, SDL_ScaleModeNearest);
    }
    textures_[key] = ref;
    return ref;
}

TextureCache::TextureRef TextureCache::Texture(SDL_Renderer* renderer, std::string_view path) {
    return RegionTexture(renderer, path, 0, 0, 0, 0);
}

TextureCache::TextureRef TextureCache::RegionTexture(SDL_Renderer* renderer, std::string_view path,
                                                     int x, int y, int w, int h) {
    if (!renderer) return {};
    Entry& e = Find(path);
    bool whole = w <= 0 || h <= 0;
    if (whole) x = y = w = h = 0;
    Key key{renderer, e.info.file, x, y, w, h};
    if (!e.info.placeholder) {
        auto it = textures_.find(key);
        if (it != textures_.end()) return it->second;
    }
    SDL_Surface* s = Pixels(e, path);
    if (!s) return Placeholder(renderer);
    float scale = ScaleOf(e);
    TextureRef ref;
    ref.scale = scale;
    if (whole) {
        ref.texture = SDL_CreateTextureFromSurface(renderer, s);
    } else {
        SDL_Rect src{int(std::lround(x * scale)), int(std::lround(y * scale)),
                     int(std::lround(w * scale)), int(std::lround(h * scale))};
        SDL_Surface* part =
            SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (part) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, &src, part, nullptr);
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            ref.texture = SDL_CreateTextureFromSurface(renderer, part);
            SDL_FreeSurface(part);
        }
    }
    if (!ref.texture) {
        Log::Error("Texture for '" + e.info.file + "' could not be made: " + SDL_GetError());
        return Placeholder(renderer);
    }
    SDL_SetTextureBlendMode(ref.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(ref.texture, SDL_ScaleModeLinear);
    textures_[key] = ref;
    return ref;
}

void TextureCache::SetSvgScale(float scale) {
    if (!(scale > 0) || scale == svgScale_) return;
    // Textures made at the old scale would keep it; start over.
    for (auto& [key, ref] : textures_)
        if (ref.texture) SDL_DestroyTexture(ref.texture);
    textures_.clear();
    ++generation_;
    FreeSurfaces();
    svgScale_ = scale;
}

void TextureCache::ReleaseTextures(SDL_Renderer* renderer) {
    ++generation_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (std::get<0>(it->first) == renderer) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    if (textures_.empty()) FreeSurfaces();
}

void TextureCache::FreeSurfaces() {
    for (auto& [path, e] : entries_) {
        if (e.surface) SDL_FreeSurface(e.surface);
        e.surface = nullptr;
        if (!e.info.placeholder) e.loadTried = false;
    }
}

void TextureCache::Clear() {
    ++generation_;
    for (auto& [key, ref] : textures_)
        if (ref.texture) SDL_DestroyTexture(ref.texture);
    textures_.clear();
    FreeSurfaces();
    entries_.clear();
}

}  // namespace engine
