#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/scene/Math.h"

namespace engine {

// What a graphic needs to draw itself: where it lands in window pixels and
// the opacity its canvas groups leave it.
struct UiDrawContext {
    SDL_Renderer* renderer = nullptr;
    Rect screen;            // the graphic's rectangle, window pixels, top-left origin
    float alpha = 1;        // product of the canvas groups above
    float scale = 1;        // window pixels per UI unit, scales included
    float canvasScale = 1;  // window pixels per UI unit of the canvas, without the objects' scales
    uint64_t frame = 0;     // counts draws, for caches that drop what went unused
};

}  // namespace engine
