#pragma once
#include <SDL.h>

#include <string_view>

// A 5 x 7 block font for the ad overlays: upper-case letters, digits and a few
// marks (lower case draws as upper case, anything else as a blank). Keeps the
// simulated ads free of font files, like the placeholder art of real SDKs.
class PixelFont {
  public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    // Width in pixels of text drawn with blocks of `dot` pixels.
    static int TextWidth(std::string_view text, int dot);
    // Draws with the renderer's current colour; (x, y) is the top-left corner.
    static void Draw(SDL_Renderer* renderer, int x, int y, int dot, std::string_view text);
    static void DrawCentered(SDL_Renderer* renderer, int centerX, int y, int dot,
                             std::string_view text);
};
