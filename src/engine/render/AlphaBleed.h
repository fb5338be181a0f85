#pragma once
#include <SDL.h>

namespace engine {

// Gives (nearly) transparent pixels the colour of their opaque neighbours.
// Textures are filtered without premultiplied alpha, so the black that SVG
// rasterising leaves in empty pixels would otherwise darken every edge when
// scaled, and a stray almost-clear pixel shows as a dark speck.
class AlphaBleed {
  public:
    static constexpr Uint8 kClear = 16;  // at or below: colour taken from the neighbours
    // surface must be SDL_PIXELFORMAT_ARGB8888.
    static void Apply(SDL_Surface* surface);
};

}  // namespace engine
