#include "engine/render/RenderView.h"

#include <cmath>

namespace engine {

void RenderView::DrawQuad(const TextureCache::TextureRef& tex, const SDL_Rect* src,
                          Vec2 worldCenter, Vec2 worldSize, float rotation, SDL_RendererFlip flip,
                          bool snapEdges) const {
    if (!tex.texture || !renderer) return;
    Vec2 c = ToPixel(worldCenter);
    float w = worldSize.x * pixelsPerUnit, h = worldSize.y * pixelsPerUnit;
    SDL_Rect scaled;
    const SDL_Rect* from = nullptr;
    int tw = 0, th = 0;
    if (src && !tex.placeholder) {
        scaled = {int(std::lround(src->x * tex.scale)), int(std::lround(src->y * tex.scale)),
                  int(std::lround(src->w * tex.scale)), int(std::lround(src->h * tex.scale))};
        from = &scaled;
        tw = scaled.w;
        th = scaled.h;
    } else {
        SDL_QueryTexture(tex.texture, nullptr, nullptr, &tw, &th);
    }
    if (rotation != 0) {
        SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        SDL_RenderCopyExF(renderer, tex.texture, from, &dst, -rotation, nullptr, flip);
        return;
    }
    SDL_FRect dst;
    if (!snapEdges && std::abs(w - float(tw)) < 0.5f && std::abs(h - float(th)) < 0.5f) {
        dst = {std::round(c.x - tw * 0.5f), std::round(c.y - th * 0.5f), float(tw), float(th)};
    } else {
        float x0 = std::round(c.x - w * 0.5f), y0 = std::round(c.y - h * 0.5f);
        float x1 = std::round(c.x + w * 0.5f), y1 = std::round(c.y + h * 0.5f);
        dst = {x0, y0, x1 - x0, y1 - y0};
    }
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer, tex.texture, from, &dst);
    else
        SDL_RenderCopyExF(renderer, tex.texture, from, &dst, 0, nullptr, flip);
}

}  // namespace engine
