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
    Rect world;  // what the viewport shows

    Vec2 ToPixel(Vec2 w) const {
        return {width * 0.5f + (w.x - center.x) * pixelsPerUnit,
                height * 0.5f - (w.y - center.y) * pixelsPerUnit};
    }
    // Draws src of texture as a quad of worldSize centred on worldCenter,
    // turned by rotation degrees (counter-clockwise, as in the world).
    void DrawQuad(const TextureCache::TextureRef& tex, const SDL_Rect* src, Vec2 worldCenter,
                  Vec2 worldSize, float rotation, SDL_RendererFlip flip) const;
};

}  // namespace engine
