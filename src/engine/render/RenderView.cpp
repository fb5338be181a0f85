#include "engine/render/RenderView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cuts an unturned copy down to the part inside the view, in whole source
// pixels. SDL's software renderer scales a copy into a scratch surface as large
// as the whole destination before it clips, so a backdrop stretched far past
// the screen would cost tens of milliseconds a frame. False: nothing shows.
bool ClipAxis(float& d0, float& dLen, int& s0, int& sLen, float viewLen, bool flipped) {
    if (dLen <= 0 || sLen <= 0) return false;
    float v0 = std::max(d0, 0.0f), v1 = std::min(d0 + dLen, viewLen);
    if (v1 <= v0) return false;
    if (v0 == d0 && v1 == d0 + dLen) return true;
    float k = dLen / float(sLen);
    // Offsets of the visible part from the drawn image's near edge, in source pixels.
    float u0 = (v0 - d0) / k, u1 = (v1 - d0) / k;
    if (flipped) {  // the drawn near edge shows the source's far edge
        float f0 = float(sLen) - u1, f1 = float(sLen) - u0;
        u0 = f0;
        u1 = f1;
    }
    int a0 = std::clamp(int(std::floor(u0)), 0, sLen), a1 = std::clamp(int(std::ceil(u1)), 0, sLen);
    if (a1 <= a0) return false;
    float drawn0 = flipped ? float(sLen - a1) * k : float(a0) * k;
    d0 += drawn0;
    dLen = float(a1 - a0) * k;
    s0 += a0;
    sLen = a1 - a0;
    return true;
}

bool ClipToView(SDL_FRect& dst, SDL_Rect& src, float viewW, float viewH, SDL_RendererFlip flip) {
    if (viewW <= 0 || viewH <= 0) return true;  // unknown view: leave it to SDL
    return ClipAxis(dst.x, dst.w, src.x, src.w, viewW, flip & SDL_FLIP_HORIZONTAL) &&
           ClipAxis(dst.y, dst.h, src.y, src.h, viewH, flip & SDL_FLIP_VERTICAL);
}

}  // namespace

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
    SDL_Rect visibleSrc = from ? *from : SDL_Rect{0, 0, tw, th};
    if (!ClipToView(dst, visibleSrc, width, height, flip)) return;
    from = &visibleSrc;
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer, tex.texture, from, &dst);
    else
        SDL_RenderCopyExF(renderer, tex.texture, from, &dst, 0, nullptr, flip);
}

}  // namespace engine
