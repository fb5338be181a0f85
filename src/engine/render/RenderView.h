#pragma once
#include <SDL.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/Math.h"

namespace engine {

// What a renderer needs to draw one frame: the target, the camera's view and
// the mapping from world units to pixels of the viewport (origin top-left).
struct RenderView {
    SDL_Renderer* renderer = nullptr;
    TextureCache* textures = nullptr;
    Vec2 center;              // world point at the middle of the viewport
    float pixelsPerUnit = 1;  // viewport pixels per world unit
    float width = 0, height = 0;
    Rect world;              // what the viewport shows
    bool bakeFlips = false;  // the renderer flips slowly (SDL's software one)
    bool software = false;   // SDL's software renderer: copies are worth making cheaper

    Vec2 ToPixel(Vec2 w) const {
        return {width * 0.5f + (w.x - center.x) * pixelsPerUnit,
                height * 0.5f - (w.y - center.y) * pixelsPerUnit};
    }
    // Texture pixels per image pixel that draws an image of pixelsPerUnit
    // pixel for pixel in this view.
    float RasterScale(float imagePixelsPerUnit) const {
        return imagePixelsPerUnit > 0 ? pixelsPerUnit / imagePixelsPerUnit : 1;
    }
    // Draws src (image pixels) of texture as a quad of worldSize centred on
    // worldCenter, turned by rotation degrees (counter-clockwise, as in the
    // world). Unturned quads land on whole pixels: with snapEdges their edges
    // are rounded (neighbouring tiles meet without seams), otherwise a texture
    // made at the drawn size is copied pixel for pixel, unscaled.
    void DrawQuad(const TextureCache::TextureRef& tex, const SDL_Rect* src, Vec2 worldCenter,
                  Vec2 worldSize, float rotation, SDL_RendererFlip flip,
                  bool snapEdges = false) const;

  private:
    // A stretched copy whose rows are each of one colour, drawn as fills of
    // the colours SDL's linear stretch of the whole quad gives (so it neither
    // stretches every frame nor shifts as the view scrolls). False: not such
    // a copy, nothing drawn.
    bool FillStretchedRows(const TextureCache::TextureRef& tex, const SDL_Rect& asked,
                           const SDL_FRect& dst) const;
    // An unturned, unflipped copy on the software renderer, with what SDL
    // would draw: clear rows skipped, opaque ones copied without blending,
    // the rest as SDL would.
    void CopySoftware(const TextureCache::TextureRef& tex, const SDL_Rect& asked,
                      const SDL_FRect& dst) const;
};

}  // namespace engine
