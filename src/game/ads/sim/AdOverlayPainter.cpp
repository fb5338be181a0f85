#include "game/ads/sim/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/ads/AdManager.h"
#include "game/ads/sim/PixelFont.h"

namespace {

constexpr float kCanvasWidth = 1080;

// Pixels per UI unit.
float Scale(int w) {
    return w / kCanvasWidth;
}
int U(float units, int w) {
    return int(std::lround(units * Scale(w)));
}

void Fill(SDL_Renderer* r, SDL_Rect rect, Uint8 red, Uint8 green, Uint8 blue, Uint8 a = 255) {
    SDL_SetRenderDrawColor(r, red, green, blue, a);
    SDL_RenderFillRect(r, &rect);
}

void FillCircle(SDL_Renderer* r, int cx, int cy, int radius) {
    std::vector<SDL_Rect> rows;
    for (int dy = -radius; dy <= radius; ++dy) {
        int dx = int(std::sqrt(double(radius * radius - dy * dy)));
        rows.push_back({cx - dx, cy + dy, 2 * dx + 1, 1});
    }
    SDL_RenderFillRects(r, rows.data(), int(rows.size()));
}

// A thick stroke from (x0, y0) to (x1, y1), as a row of squares.
void Stroke(SDL_Renderer* r, int x0, int y0, int x1, int y1, int thickness) {
    int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    std::vector<SDL_Rect> dots;
    for (int i = 0; i <= steps; ++i) {
        int x = x0 + (x1 - x0) * i / std::max(steps, 1);
        int y = y0 + (y1 - y0) * i / std::max(steps, 1);
        dots.push_back({x - thickness / 2, y - thickness / 2, thickness, thickness});
    }
    SDL_RenderFillRects(r, dots.data(), int(dots.size()));
}

// Block size that makes text about `units` UI units tall.
int Dot(float units, int w) {
    return std::max(1, U(units / PixelFont::kGlyphHeight, w));
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

void Badge(SDL_Renderer* r, int x, int y, int w) {
    int dot = Dot(34, w);
    int pad = U(12, w);
    SDL_Rect box{x, y, PixelFont::TextWidth("AD", dot) + 2 * pad,
                 PixelFont::kGlyphHeight * dot + 2 * pad};
    Fill(r, box, 255, 196, 0);
    SDL_SetRenderDrawColor(r, 30, 30, 30, 255);
    PixelFont::Draw(r, x + pad, y + pad, dot, "AD");
}

// The advertised product: a glowing bulb, the game's own currency.
void Bulb(SDL_Renderer* r, int cx, int cy, int radius) {
    SDL_SetRenderDrawColor(r, 58, 66, 104, 255);
    FillCircle(r, cx, cy, radius * 3 / 2);
    SDL_SetRenderDrawColor(r, 255, 214, 64, 255);
    FillCircle(r, cx, cy, radius);
    SDL_SetRenderDrawColor(r, 255, 244, 190, 255);
    FillCircle(r, cx - radius / 3, cy - radius / 3, radius / 4);
    int baseW = radius, baseH = radius / 2;
    Fill(r, {cx - baseW / 2, cy + radius - radius / 6, baseW, baseH}, 150, 150, 160);
    Fill(r, {cx - baseW / 2, cy + radius + radius / 12, baseW, radius / 12}, 110, 110, 120);
}

}  // namespace

SDL_Rect AdOverlayPainter::BannerStrip(int w, int h) {
    int height = U(AdManager::BannerHeight, w);
    return {0, h - height, w, height};
}

SDL_Rect AdOverlayPainter::CloseButton(int w, int /*h*/) {
    int size = U(120, w), margin = U(48, w);
    return {w - margin - size, margin, size, size};
}

void AdOverlayPainter::Draw(SDL_Renderer* r, int w, int h, const AdOverlayState& state) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (state.bannerUnit && !state.fullScreenUp) DrawBanner(r, w, h, state);
    if (state.fullScreenUp) DrawFullScreen(r, w, h, state);
}

void AdOverlayPainter::DrawBanner(SDL_Renderer* r, int w, int h, const AdOverlayState& state) {
    SDL_Rect strip = BannerStrip(w, h);
    Fill(r, strip, 246, 247, 250);
    Fill(r, {strip.x, strip.y, strip.w, std::max(1, U(4, w))}, 200, 204, 214);
    Badge(r, strip.x + U(24, w), strip.y + U(20, w), w);
    int textX = strip.x + U(150, w);
    SDL_SetRenderDrawColor(r, 40, 44, 56, 255);
    PixelFont::Draw(r, textX, strip.y + U(30, w), Dot(42, w), "TRAPWISE BULBS");
    SDL_SetRenderDrawColor(r, 120, 126, 140, 255);
    PixelFont::Draw(r, textX, strip.y + U(96, w), Dot(26, w), Upper(*state.bannerUnit));
    SDL_Rect button{strip.x + strip.w - U(250, w), strip.y + U(40, w), U(210, w), U(88, w)};
    Fill(r, button, 46, 124, 246);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    int dot = Dot(34, w);
    PixelFont::DrawCentered(r, button.x + button.w / 2,
                            button.y + (button.h - PixelFont::kGlyphHeight * dot) / 2, dot, "OPEN");
}

void AdOverlayPainter::DrawFullScreen(SDL_Renderer* r, int w, int h, const AdOverlayState& state) {
    bool rewarded = state.format == AdType::Rewarded;
    Fill(r, {0, 0, w, h}, 18, 20, 30);

    // The advertisement itself.
    SDL_Rect card{U(90, w), U(300, w), w - 2 * U(90, w), h - U(300, w) - U(360, w)};
    Fill(r, card, 34, 40, 66);
    Bulb(r, w / 2, card.y + card.h * 2 / 5, U(170, w));
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    PixelFont::DrawCentered(r, w / 2, card.y + card.h * 2 / 5 + U(330, w), Dot(70, w),
                            "LIGHT THE WAY");
    SDL_SetRenderDrawColor(r, 170, 178, 205, 255);
    PixelFont::DrawCentered(r, w / 2, card.y + card.h * 2 / 5 + U(440, w), Dot(34, w),
                            "HINTS FOR EVERY TRAP");
    SDL_SetRenderDrawColor(r, 110, 118, 150, 255);
    PixelFont::DrawCentered(r, w / 2, card.y + card.h - U(70, w), Dot(24, w), Upper(state.unitId));

    Badge(r, U(48, w), U(60, w), w);
    SDL_SetRenderDrawColor(r, 235, 238, 245, 255);
    PixelFont::Draw(r, U(190, w), U(72, w), Dot(40, w),
                    rewarded ? "REWARDED AD" : "INTERSTITIAL AD");
    SDL_SetRenderDrawColor(r, 120, 126, 150, 255);
    PixelFont::Draw(r, U(190, w), U(140, w), Dot(24, w), "SIMULATED AD NETWORK");

    // Countdown, then the close button.
    SDL_Rect close = CloseButton(w, h);
    int cx = close.x + close.w / 2, cy = close.y + close.h / 2;
    if (state.countdownEnded) {
        SDL_SetRenderDrawColor(r, 240, 240, 245, 255);
        FillCircle(r, cx, cy, close.w / 2);
        SDL_SetRenderDrawColor(r, 30, 30, 40, 255);
        int arm = close.w / 4;
        Stroke(r, cx - arm, cy - arm, cx + arm, cy + arm, std::max(2, U(12, w)));
        Stroke(r, cx - arm, cy + arm, cx + arm, cy - arm, std::max(2, U(12, w)));
    } else {
        SDL_SetRenderDrawColor(r, 70, 76, 100, 255);
        FillCircle(r, cx, cy, close.w / 2);
        int seconds = int(std::ceil(std::max(0.0, state.remainingSeconds)));
        std::string digits = std::to_string(seconds);
        int dot = Dot(56, w);
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        PixelFont::DrawCentered(r, cx, cy - PixelFont::kGlyphHeight * dot / 2, dot, digits);
        if (rewarded) {
            // It can be left early, for nothing.
            SDL_SetRenderDrawColor(r, 170, 178, 205, 255);
            PixelFont::DrawCentered(r, cx, close.y + close.h + U(16, w), Dot(20, w), "SKIP");
        }
    }

    // What the player gets, and the progress towards it.
    int barY = h - U(250, w);
    SDL_Rect bar{card.x, barY, card.w, U(24, w)};
    Fill(r, bar, 60, 66, 90);
    double done = state.countdownSeconds > 0
                      ? 1.0 - std::clamp(state.remainingSeconds / state.countdownSeconds, 0.0, 1.0)
                      : 1.0;
    Fill(r, {bar.x, bar.y, int(bar.w * done), bar.h}, 255, 196, 0);
    std::string line;
    if (rewarded)
        line = state.countdownEnded ? "REWARD EARNED!" : "WATCH TO EARN A BULB";
    else
        line = state.countdownEnded ? "YOU MAY CLOSE THE AD" : "THE GAME GOES ON SOON";
    SDL_SetRenderDrawColor(r, 235, 238, 245, 255);
    PixelFont::DrawCentered(r, w / 2, barY + U(70, w), Dot(40, w), line);
}
