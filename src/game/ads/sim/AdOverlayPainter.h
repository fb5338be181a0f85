#pragma once
#include <SDL.h>

#include "game/ads/sim/AdOverlayState.h"

// Draws the simulated ads into the letterboxed viewport (w x h pixels, 9:16),
// measuring in the canvas's UI units (1080 wide) like the screens do.
class AdOverlayPainter {
  public:
    // The banner strip, AdManager::BannerHeight units at the bottom.
    static SDL_Rect BannerStrip(int w, int h);
    // The close button of a full-screen ad, top right.
    static SDL_Rect CloseButton(int w, int h);

    static void Draw(SDL_Renderer* r, int w, int h, const AdOverlayState& state);

  private:
    static void DrawBanner(SDL_Renderer* r, int w, int h, const AdOverlayState& state);
    static void DrawFullScreen(SDL_Renderer* r, int w, int h, const AdOverlayState& state);
};
