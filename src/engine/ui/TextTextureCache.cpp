#include "engine/ui/TextTextureCache.h"

#include <SDL_ttf.h>

#include "engine/ui/FontLibrary.h"

namespace engine {

TextTextureCache& TextTextureCache::Instance() {
    static TextTextureCache cache;
    return cache;
}

TextTextureCache::~TextTextureCache() {
    // At exit the renderers may be gone already; their textures went with them.
    entries_.clear();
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
        it = entries_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame;
    return it->second;
}

void TextTextureCache::Sweep(uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame > it->second.lastUsed + kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextTextureCache::ReleaseTextures(SDL_Renderer* renderer) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (std::get<0>(it->first) == renderer) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
