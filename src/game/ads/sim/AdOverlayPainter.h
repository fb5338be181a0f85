#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/ads/sim/AdOverlayState.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Draws the simulated ads into the letterboxed viewport (w x h pixels, 9:16),
// measuring in the canvas's UI units (1080 wide) like the screens do. They are
// house ads for the game itself: its own art, a line in the player's language,
// drawn by the UI's own images and texts. Those live on a hidden object of the
// world, under no canvas, so only this painter draws them.
class AdOverlayPainter {
  public:
    // The banner strip, AdManager::BannerHeight units at the bottom.
    static SDL_Rect BannerStrip(int w, int h);
    // The close button of a full-screen ad, top right.
    static SDL_Rect CloseButton(int w, int h);

    explicit AdOverlayPainter(engine::World& world) : world_(world) {}

    // clock: seconds on the unscaled clock, for what moves; frame: the UI's
    // draw count, which keeps rendered lines alive.
    void Draw(SDL_Renderer* r, int w, int h, const AdOverlayState& state, double clock,
              uint64_t frame);

    struct Frame;  // one draw's renderer, scale and clock

  private:
    // One text of the ads; each keeps its own layout between frames.
    enum Line { kBadge, kTitle, kHeadline, kPlay, kStatus, kCountdown, kSkip, kLineCount };

    void DrawBanner(const Frame& f);
    void DrawFullScreen(const Frame& f, const AdOverlayState& state);
    void DrawScene(const Frame& f, float groundTop);
    void DrawCorner(const Frame& f, const AdOverlayState& state);

    // A sprite in a rectangle of UI units; sliceBorder > 0 draws it sliced.
    void Picture(const Frame& f, const std::string& sprite, float x, float y, float width,
                 float height, float sliceBorder = 0, SDL_Color tint = {255, 255, 255, 255});
    void Fill(const Frame& f, float x, float y, float width, float height, SDL_Color color);
    struct TextStyle {
        int size = 48;
        SDL_Color color{255, 255, 255, 255};
        bool bold = false;
        float outline = 0;  // UI units of a dark halo
        bool left = false;  // else centred
    };
    void Say(const Frame& f, Line line, const std::string& text, float x, float y, float width,
             float height, const TextStyle& style);
    void Build();

    engine::World& world_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Image> image_;
    std::array<engine::Ref<engine::Text>, kLineCount> texts_;
};
