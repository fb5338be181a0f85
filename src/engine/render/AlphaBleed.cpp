/*
 * Fills the colour of nearly clear pixels in place from the eight pixels around them, weighted by
 * alpha, and leaves their own alpha as it was.
 */
#include "engine/render/AlphaBleed.h"

#include <vector>

namespace engine {

void AlphaBleed::Apply(SDL_Surface* s) {
    // A null surface or another pixel format is left untouched.
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels
    // rather than by the width.
    const int w = s->w, h = s->h, stride = s->pitch / 4;
    Uint32* px = static_cast<Uint32*>(s->pixels);
    // Read from a copy so colour does not creep further than one pixel per pass.
    std::vector<Uint32> src(size_t(stride) * h);
    std::copy(px, px + src.size(), src.begin());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 v = src[size_t(y) * stride + x];
            Uint32 a = v >> 24;
            if (a > kClear) continue;
            Uint32 r = 0, g = 0, b = 0, weight = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    Uint32 n = src[size_t(ny) * stride + nx];
                    Uint32 na = n >> 24;
                    if (na <= kClear) continue;
                    // Weighting lets more opaque neighbours count for more: red 200 at alpha 255
                    // and red 40 at alpha 85 give 54400 / 340 = 160.
                    r += ((n >> 16) & 0xff) * na;
                    g += ((n >> 8) & 0xff) * na;
                    b += (n & 0xff) * na;
                    weight += na;
                }
            // With no neighbour above kClear there is nothing to average, and skipping also avoids
            // a division by zero.
            if (!weight) continue;
            px[size_t(y) * stride + x] =
                (a << 24) | ((r / weight) << 16) | ((g / weight) << 8) | (b / weight);
        }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace engine
