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
    if (software && snapEdges && flip == SDL_FLIP_NONE) {
        // A piece whose snapped edges make it a pixel or two smaller than its
        // texture loses those pixels (right and top, as a cut tile does)
        // instead of being scaled, which the software renderer does slowly.
        const int cutW = visibleSrc.w - int(dst.w), cutH = visibleSrc.h - int(dst.h);
        if (cutW >= 0 && cutW <= 2 && cutH >= 0 && cutH <= 2 && dst.w == std::floor(dst.w) &&
            dst.h == std::floor(dst.h)) {
            visibleSrc.w -= cutW;
            visibleSrc.y += cutH;
            visibleSrc.h -= cutH;
        }
    }
    if (software && flip == SDL_FLIP_NONE && tex.runs && !tex.placeholder &&
        FillStretchedRows(tex, visibleSrc, dst))
        return;
    if (!ClipToView(dst, visibleSrc, width, height, flip)) return;
    from = &visibleSrc;
    if (software && flip == SDL_FLIP_NONE && tex.runs && !tex.placeholder) {
        CopySoftware(tex, visibleSrc, dst);
        return;
    }
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer, tex.texture, from, &dst);
    else
        SDL_RenderCopyExF(renderer, tex.texture, from, &dst, 0, nullptr, flip);
}

bool RenderView::FillStretchedRows(const TextureCache::TextureRef& tex, const SDL_Rect& asked,
                                   const SDL_FRect& dst) const {
    const SDL_Rect to{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    // SDL keeps a copy's source inside its texture, the place as it is.
    SDL_Rect src, bounds{0, 0, tex.runs->width(), tex.runs->height()};
    if (!SDL_IntersectRect(&asked, &bounds, &src)) return true;
    if (!textures || width <= 0 || height <= 0 || to.w <= 0 || to.h <= 0 ||
        (src.w == to.w && src.h == to.h))
        return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetTextureBlendMode(tex.texture, &mode);
    SDL_GetTextureAlphaMod(tex.texture, &a);
    SDL_GetTextureColorMod(tex.texture, &r, &g, &b);
    if (a != 255 || r != 255 || g != 255 || b != 255) return false;
    if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) return false;
    // Only the pixels in sight (and their neighbours, which a linear stretch
    // reads) must be alike: an image's edges are often partly clear.
    float vx = dst.x, vw = dst.w, vy = dst.y, vh = dst.h;
    SDL_Rect seen = src;
    if (!ClipAxis(vx, vw, seen.x, seen.w, width, false) ||
        !ClipAxis(vy, vh, seen.y, seen.h, height, false))
        return true;  // nothing shows
    const int c0 = std::max(src.x, seen.x - 1), c1 = std::min(src.x + src.w, seen.x + seen.w + 1);
    const int r0 = std::max(src.y, seen.y - 1), r1 = std::min(src.y + src.h, seen.y + seen.h + 1);
    if (!tex.runs->UniformRows({c0, r0, c1 - c0, r1 - r0})) return false;
    const std::vector<Uint32>* rows = textures->StretchedRows(tex, src.y, src.h, to.h);
    if (!rows) return false;
    const int x0 = std::max(to.x, 0), x1 = std::min(to.x + to.w, int(width));
    const int y0 = std::max(to.y, 0), y1 = std::min(to.y + to.h, int(height));
    // A blended row that lets something through is left to SDL's own copy
    // (an edge of an image, most often out of sight).
    if (mode == SDL_BLENDMODE_BLEND)
        for (int y = y0; y < y1; ++y)
            if (((*rows)[size_t(y - to.y)] >> 24) != 0xff) return false;
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &drawMode);
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int y = y0; y < y1 && x0 < x1;) {
        const Uint32 c = (*rows)[size_t(y - to.y)];
        int n = 1;
        while (y + n < y1 && (*rows)[size_t(y + n - to.y)] == c) ++n;
        SDL_SetRenderDrawColor(renderer, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), Uint8(c >> 24));
        SDL_Rect band{x0, y, x1 - x0, n};
        SDL_RenderFillRect(renderer, &band);
        y += n;
    }
    SDL_SetRenderDrawBlendMode(renderer, drawMode);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    return true;
}

void RenderView::CopySoftware(const TextureCache::TextureRef& tex, const SDL_Rect& asked,
                              const SDL_FRect& dst) const {
    // The software renderer cuts a copy's place to whole pixels this way, and
    // keeps its source inside the texture.
    const SDL_Rect to{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    SDL_Rect src, bounds{0, 0, tex.runs->width(), tex.runs->height()};
    if (!SDL_IntersectRect(&asked, &bounds, &src)) return;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 alpha = 255;
    SDL_GetTextureBlendMode(tex.texture, &mode);
    SDL_GetTextureAlphaMod(tex.texture, &alpha);
    const PixelRuns& runs = *tex.runs;
    const bool blending = mode == SDL_BLENDMODE_BLEND;
    // Blending an opaque pixel at full alpha is a plain copy.
    auto modeFor = [&](PixelRuns::Rows kind) {
        return blending && alpha == 255 && kind == PixelRuns::Rows::Opaque ? SDL_BLENDMODE_NONE
                                                                           : mode;
    };
    auto copy = [&](SDL_Texture* t, SDL_BlendMode m, const SDL_Rect& from, const SDL_Rect& at) {
        SDL_SetTextureBlendMode(t, m);
        SDL_RenderCopy(renderer, t, &from, &at);
    };
    if (src.w == to.w && src.h == to.h) {
        // Unscaled: bands of rows alike, clear ones left out. Short clear or
        // opaque runs join the blended band around them (blending them gives
        // the same pixels), so a ragged image costs a few copies, not one a row.
        constexpr int kMinBand = 8;
        auto runAt = [&](int y, int& n) {
            PixelRuns::Rows kind = runs.Kind(src.y + y, 1, src.x, src.x + src.w);
            n = 1;
            while (y + n < src.h && runs.Kind(src.y + y + n, 1, src.x, src.x + src.w) == kind) ++n;
            return kind;
        };
        for (int y = 0; y < src.h;) {
            int n = 0;
            PixelRuns::Rows kind = runAt(y, n);
            if (kind == PixelRuns::Rows::Mixed || n < kMinBand) {
                kind = PixelRuns::Rows::Mixed;
                int m = 0;
                while (y + n < src.h) {
                    PixelRuns::Rows next = runAt(y + n, m);
                    if (next != PixelRuns::Rows::Mixed && m >= kMinBand) break;
                    n += m;
                }
            }
            if (!(blending && kind == PixelRuns::Rows::Clear))
                copy(tex.texture, modeFor(kind), {src.x, src.y + y, src.w, n},
                     {to.x, to.y + y, to.w, n});
            y += n;
        }
        SDL_SetTextureBlendMode(tex.texture, mode);
        return;
    }
    const PixelRuns::Rows kind = runs.Kind(src.y, src.h, src.x, src.x + src.w);
    copy(tex.texture, modeFor(kind), src, to);
    SDL_SetTextureBlendMode(tex.texture, mode);
}

}  // namespace engine
