#include "engine/render/RenderView.h"

#include <cmath>

namespace engine {

void RenderView::DrawQuad(const TextureCache::TextureRef& tex, const SDL_Rect* src,
                          Vec2 worldCenter, Vec2 worldSize, float rotation,
                          SDL_RendererFlip flip) const {
    if (!tex.texture || !renderer) return;
    Vec2 c = ToPixel(worldCenter);
    float w = worldSize.x * pixelsPerUnit, h = worldSize.y * pixelsPerUnit;
    SDL_Rect scaled;
    const SDL_Rect* from = nullptr;
    if (src && !tex.placeholder) {
        scaled = {int(std::lround(src->x * tex.scale)), int(std::lround(src->y * tex.scale)),
                  int(std::lround(src->w * tex.scale)), int(std::lround(src->h * tex.scale))};
        from = &scaled;
    }
    if (rotation == 0 && flip == SDL_FLIP_NONE) {
        // Snap edges to whole pixels so neighbouring quads (tiles) meet without seams.
        float x0 = std::round(c.x - w * 0.5f), y0 = std::round(c.y - h * 0.5f);
        float x1 = std::round(c.x + w * 0.5f), y1 = std::round(c.y + h * 0.5f);
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopyF(renderer, tex.texture, from, &dst);
        return;
    }
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    SDL_RenderCopyExF(renderer, tex.texture, from, &dst, -rotation, nullptr, flip);
}

}  // namespace engine
