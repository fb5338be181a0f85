/*
 * Paints the simulated ads, either a banner strip or a full-screen page, from an AdOverlayState
 * and a clock. Draw picks which one and sets up a Frame that maps a canvas 1080 units wide onto
 * the viewport; the drawing methods then work in those units and go back to front. Picture and
 * Fill share one Image, and Say uses one Text per Line, all made by Build on the first real draw.
 * BannerStrip and CloseButton give pixel rectangles for the same layout, so their numbers must
 * stay in step with the drawing code.
 */
#include "game/ads/sim/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/StringExtension.h"

namespace {

// Layout positions are in units of this width. Only the viewport's height in units varies, so
// items are placed from the top or from the bottom edge.
constexpr float kCanvasWidth = 1080;

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kInk{74, 46, 24, 255};  // the dialogs' brown
constexpr SDL_Color kShade{20, 24, 40, 150};
constexpr SDL_Color kGold{255, 200, 40, 255};

const char* const kFont = "Noto Sans CJK SC";
const char* const kBoldFont = "Noto Sans CJK SC:bold";
const char* const kSky = "Art/Background/sky";

engine::Color ToColor(SDL_Color c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Frame i of an animation of `count` frames at `fps`.
int AnimationFrame(double clock, int count, double fps) {
    // The clamp keeps a negative clock from giving a negative frame. With 4 frames at 8 per
    // second, 0.3 s gives 2.4 and so frame 2, and 0.6 s gives 4.8, which wraps to frame 0.
    return int(std::fmod(std::max(0.0, clock) * fps, double(count)));
}

}  // namespace

// What stays the same through one Draw call, handed to each drawing method.
struct AdOverlayPainter::Frame {
    SDL_Renderer* renderer;
    float scale;   // pixels per UI unit
    float height;  // of the viewport, in UI units
    double clock;
    uint64_t frame;
};

namespace {

// Where a rectangle of UI units lands, for the UI's graphics.
engine::UiDrawContext Context(const AdOverlayPainter::Frame& f, float x, float y, float width,
                              float height) {
    // The rectangle is turned into pixels here, and the same scale is passed on for sizes that the
    // graphics work out themselves.
    engine::UiDrawContext ctx;
    ctx.renderer = f.renderer;
    ctx.screen = {x * f.scale, y * f.scale, width * f.scale, height * f.scale};
    ctx.scale = ctx.canvasScale = f.scale;
    ctx.frame = f.frame;
    return ctx;
}

}  // namespace

SDL_Rect AdOverlayPainter::BannerStrip(int w, int h) {
    // The strip sits on the bottom edge, and its height grows with the width of the window, not
    // with its height.
    int height = int(std::lround(AdManager::BannerHeight * w / kCanvasWidth));
    return {0, h - height, w, height};
}

SDL_Rect AdOverlayPainter::CloseButton(int w, int /*h*/) {
    // The 120 and 48 units are the size and margin that DrawCorner uses; change them together. At
    // 720 pixels wide they become 80 and 32, so the button is at x 608, y 32.
    auto u = [w](float units) { return int(std::lround(units * w / kCanvasWidth)); };
    int size = u(120), margin = u(48);
    return {w - margin - size, margin, size, size};
}

void AdOverlayPainter::Build() {
    // The root is marked to outlive scene loads, so the art is built once and used again. Setting
    // root_ at the end is what stops Draw from building it anew.
    engine::GameObject* root = world_.CreateObject("AdArt");
    root->MarkDontDestroyOnLoad();
    auto node = [&](const char* name) {
        engine::GameObject* obj = world_.CreateObject(name, root);
        obj->AddComponent<engine::RectTransform>();
        return obj;
    };
    image_ = node("Picture")->AddComponent<engine::Image>();
    for (auto& text : texts_) text = node("Line")->AddComponent<engine::Text>();
    root_ = root;
}

void AdOverlayPainter::Draw(SDL_Renderer* r, int w, int h, const AdOverlayState& state,
                            double clock, uint64_t frame) {
    bool banner = state.bannerUnit && !state.fullScreenUp;
    // A full-screen ad hides the banner. With neither to draw, the call ends before Build, so no
    // objects are made until an ad is first painted.
    if (!r || w <= 0 || h <= 0 || (!banner && !state.fullScreenUp)) return;
    if (!root_) Build();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // A 720 by 1280 window gives a scale of 2/3 and a height of 1920 units.
    const float scale = float(w) / kCanvasWidth;
    Frame f{r, scale, float(h) / scale, clock, frame};
    if (banner) DrawBanner(f);
    if (state.fullScreenUp) DrawFullScreen(f, state);
}

void AdOverlayPainter::Picture(const Frame& f, const std::string& sprite, float x, float y,
                               float width, float height, float sliceBorder, SDL_Color tint) {
    // The Image is shared by all pictures, so sprite, type, border and colour are each set on
    // every call; one left out would carry over from the picture before.
    engine::Image* image = image_.get();
    if (!image) return;
    image->SetSprite(sprite);
    image->type = sliceBorder > 0 ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    std::fill(std::begin(image->border), std::end(image->border), sliceBorder);
    image->color = ToColor(tint);
    image->Draw(Context(f, x, y, width, height));
}

void AdOverlayPainter::Fill(const Frame& f, float x, float y, float width, float height,
                            SDL_Color color) {
    Picture(f, "", x, y, width, height, 0, color);
}

void AdOverlayPainter::Say(const Frame& f, Line line, const std::string& text, float x, float y,
                           float width, float height, const TextStyle& style) {
    engine::Text* t = texts_[line].get();
    if (!t) return;
    t->SetText(text);
    t->font = style.bold ? kBoldFont : kFont;
    t->fontSize = style.size;
    // Text may shrink to three fifths of its size to fit its box, but not below 12: size 168 may
    // go down to 100 and size 26 to 15.
    t->minFontSize = std::max(12, style.size * 3 / 5);
    t->bestFit = true;
    t->balanceLines = true;
    t->color = ToColor(style.color);
    t->outlineWidth = style.outline;
    t->outlineColor = ToColor(kInk);
    t->alignment =
        style.left ? engine::Text::Alignment::MiddleLeft : engine::Text::Alignment::MiddleCenter;
    // The Text's own rectangle gets the same width and height, in units, as the area it is drawn
    // into.
    t->rectTransform().SetSizeDelta({width, height});
    t->Draw(Context(f, x, y, width, height));
}

// A moment of a level: sky, sun, drifting clouds, the hills, a row of ground
// with spikes on it, the hero waiting on one side and the flag on the other,
// a bulb over them.
void AdOverlayPainter::DrawScene(const Frame& f, float groundTop) {
    // The sky runs 40 units past the ground line, and the ground drawn later covers the overlap.
    Picture(f, "Art/Background/sky", 0, 0, kCanvasWidth, groundTop + 40);
    Picture(f, "Art/Background/sun", 780, groundTop - 680, 220, 220);
    const float cloudY[] = {groundTop - 900, groundTop - 640, groundTop - 470};
    for (int i = 0; i < 3; ++i) {
        // The span is the canvas plus the 260 units of the widest cloud. Each x therefore runs
        // from -260, off the left edge, to 1080, off the right, and the jump back is not seen. The
        // clouds start 470 units apart and drift at 14, 20 and 26 units a second, so the first
        // takes about 96 s to come round.
        float span = kCanvasWidth + 260;
        float x = float(std::fmod(i * 470.0 + f.clock * (14 + 6 * i), double(span))) - 260;
        Picture(f, "Art/Background/cloud", x, cloudY[i], 260 - 40 * i, 162 - 25 * i);
    }
    // The hills end 90 and 155 units below the ground line, so their lower edges lie behind the
    // tiles.
    Picture(f, "Art/Background/hills_far", -60, groundTop - 360, 1200, 450);
    Picture(f, "Art/Background/hills_near", 0, groundTop - 250, kCanvasWidth, 405);

    // The ground: grass on top, dirt below, cut from the level's tiles.
    auto& cache = engine::TextureCache::Instance();
    const float tile = 120;
    auto tiles = [&](int column, int row, float top, float bottom) {
        // Cuts a cell of 100 by 100 from the tile sheet, asked for at the size it will have on
        // screen: at half a pixel per unit a tile is 60 pixels, a scale of 0.6.
        auto ref = cache.RegionTexture(f.renderer, "Art/Tiles/ground", column * 100, row * 100, 100,
                                       100, tile * f.scale / 100);
        if (!ref.texture) return;
        for (float y = top; y < bottom; y += tile)
            for (float x = 0; x < kCanvasWidth; x += tile) {
                // Each size is the distance between two rounded edges, so neighbours meet without
                // gaps or overlaps. In a window 500 pixels wide the edges fall at 0, 56, 111 and
                // 167, giving widths of 56, 55 and 56.
                SDL_Rect dst{
                    int(std::lround(x * f.scale)), int(std::lround(y * f.scale)),
                    int(std::lround((x + tile) * f.scale)) - int(std::lround(x * f.scale)),
                    int(std::lround((y + tile) * f.scale)) - int(std::lround(y * f.scale))};
                SDL_RenderCopy(f.renderer, ref.texture, nullptr, &dst);
            }
    };
    tiles(0, 0, groundTop, groundTop + tile);
    tiles(0, 1, groundTop + tile, f.height);

    // A bulb, the game's hints, over a floating platform.
    Picture(f, "Art/Mechanisms/platform", 380, groundTop - 430, 300, 72);
    // The bulb swings 12 units up and down about every 2.1 s.
    float hover = float(std::sin(f.clock * 3)) * 12;
    Picture(f, "UI/icon_bulb", 465, groundTop - 590 + hover, 130, 130);
    Picture(f, "Art/Hazards/spikes", 470, groundTop - 70, 140, 70);
    Picture(f, "Art/Hazards/spikes", 610, groundTop - 70, 140, 70);
    // Four frames at 8 per second repeat every half second, the hero's three at 4 per second every
    // 0.75 s. Both stand on the ground line because each is placed its own height above it.
    int flag = AnimationFrame(f.clock, 4, 8);
    Picture(f, "Art/Finish/finish_idle_" + std::to_string(flag), 820, groundTop - 285, 190, 285);
    int idle = AnimationFrame(f.clock, 3, 4);
    float bob = float(std::sin(f.clock * 4)) * 6;
    Picture(f, "Art/Character/player_idle_" + std::to_string(idle), 150, groundTop - 238 + bob, 220,
            238);
}

// The badge at the top left and, at the top right, the countdown, then the
// close button.
void AdOverlayPainter::DrawCorner(const Frame& f, const AdOverlayState& state) {
    Picture(f, "UI/toast_bg", 48, 60, 150, 84, 40, kShade);
    Say(f, kBadge, StringExtension::Translation("ad/badge"), 48, 60, 150, 84,
        {.size = 44, .color = kGold, .bold = true});

    // The same square that CloseButton returns in pixels. The countdown and the cross take turns
    // in it.
    const float size = 120, x = kCanvasWidth - 48 - size, y = 48;
    if (state.countdownEnded) {
        Picture(f, "UI/button_round_red", x, y, size, size);
        Picture(f, "UI/icon_close", x + 24, y + 20, size - 48, size - 48);
        return;
    }
    Picture(f, "UI/button_round_blue", x, y, size, size);
    // Rounded up, so 4.2 s left reads 5 and the last second reads 1 until it is over; a negative
    // rest reads 0.
    int seconds = int(std::ceil(std::max(0.0, state.remainingSeconds)));
    Say(f, kCountdown, std::to_string(seconds), x, y, size, size,
        {.size = 64, .color = kWhite, .bold = true});
    if (state.format == AdType::Rewarded)  // it can be left early, for nothing
        Say(f, kSkip, StringExtension::Translation("ad/skip"), x - 40, y + size + 4, size + 80, 56,
            {.size = 36, .color = kWhite, .bold = true, .outline = 3});
}

void AdOverlayPainter::DrawFullScreen(const Frame& f, const AdOverlayState& state) {
    // The ground, the play button and the progress bar hang from the bottom edge, while the title
    // and its panel keep to the top. A taller window only adds sky between them.
    const float groundTop = f.height - 560;
    DrawScene(f, groundTop);
    DrawCorner(f, state);

    Say(f, kTitle, "Trapwise", 60, 220, kCanvasWidth - 120, 230,
        {.size = 168, .color = kWhite, .bold = true, .outline = 10});
    Picture(f, "UI/panel_bg", 110, 470, kCanvasWidth - 220, 190, 36);
    Say(f, kHeadline, StringExtension::Translation("ad/headline"), 150, 480, kCanvasWidth - 300,
        170, {.size = 56, .color = kInk, .bold = true});

    // The call to play, then the countdown's progress and what it gives.
    Picture(f, "UI/button_green", 250, groundTop + 130, 580, 150, 52);
    Say(f, kPlay, StringExtension::Translation("ad/play"), 270, groundTop + 130, 540, 136,
        {.size = 64, .color = kWhite, .bold = true, .outline = 3});
    const float barY = f.height - 160;
    Fill(f, 120, barY, kCanvasWidth - 240, 26, kShade);
    // The share of the countdown that has passed: 3 s left of 5 gives 0.4, so 336 of the bar's 840
    // units are gold. A countdown of zero length counts as done, which also avoids dividing by
    // zero.
    double done = state.countdownSeconds > 0
                      ? 1.0 - std::clamp(state.remainingSeconds / state.countdownSeconds, 0.0, 1.0)
                      : 1.0;
    Fill(f, 120, barY, float((kCanvasWidth - 240) * done), 26, kGold);
    bool rewarded = state.format == AdType::Rewarded;
    // The status line depends on the format and on whether the countdown has ended.
    const char* status =
        rewarded ? (state.countdownEnded ? "ad/rewarded_done" : "ad/rewarded_wait")
                 : (state.countdownEnded ? "ad/interstitial_done" : "ad/interstitial_wait");
    Say(f, kStatus, StringExtension::Translation(status), 80, barY + 36, kCanvasWidth - 160, 80,
        {.size = 44, .color = kWhite, .bold = true, .outline = 4});
}

void AdOverlayPainter::DrawBanner(const Frame& f) {
    const float top = f.height - AdManager::BannerHeight, height = AdManager::BannerHeight;
    // The whole sky squeezed into the strip, made at the strip's height: its
    // rows are each of one colour, so stretching them sideways changes
    // nothing, where a picture as wide as the strip would be a full-window
    // texture (8 MB at 1080x1920) for a strip of a tenth of it. At that scale
    // its last column and row may be only partly covered; they are left out.
    auto& cache = engine::TextureCache::Instance();
    const SDL_FRect strip{0, top * f.scale, kCanvasWidth * f.scale, height * f.scale};
    // The height divides the strip's height to get the scale, so a picture with no known height is
    // skipped and the strip keeps just its other items.
    if (const int skyHeight = cache.Info(kSky).height; skyHeight > 0) {
        engine::TextureCache::TextureRef sky =
            cache.Texture(f.renderer, kSky, strip.h / float(skyHeight));
        if (sky.texture) {
            SDL_Rect from{0, 0, 0, 0};
            // The size is read from the texture itself, since the cut below works in its real
            // pixels.
            SDL_QueryTexture(sky.texture, nullptr, nullptr, &from.w, &from.h);
            using Rows = engine::PixelRuns::Rows;
            // Each pass drops the last row or column while its tested pixel is not opaque,
            // stopping at one so that the source never becomes empty. Without run data, or with a
            // placeholder, the whole texture is used.
            if (sky.runs && !sky.placeholder) {  // down its first column, along its first row
                while (from.h > 1 && sky.runs->Kind(from.h - 1, 1, 0, 1) != Rows::Opaque) --from.h;
                while (from.w > 1 && sky.runs->Kind(0, 1, from.w - 1, from.w) != Rows::Opaque)
                    --from.w;
                // Linear filtering on the GPU reads half a texel past the edge.
                from.w = std::max(1, from.w - 1);
            }
            // SDL keeps colour and alpha modulation on the texture, and this one comes from a
            // shared cache, so a tint left by another user is cleared before the copy.
            SDL_SetTextureColorMod(sky.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sky.texture, 255);
            SDL_RenderCopyF(f.renderer, sky.texture, &from, &strip);
        }
    }
    // A thin half-clear brown line marks the strip's top edge.
    Fill(f, 0, top, kCanvasWidth, 4, {74, 46, 24, 90});
    int idle = AnimationFrame(f.clock, 3, 4);
    Picture(f, "Art/Character/player_idle_" + std::to_string(idle), 28, top + 18, 124, 134);
    // The banner uses the same Text objects as the full-screen page. That works because Draw
    // paints only one of the two in a call and Say sets text, font, size and colours each time.
    Say(f, kTitle, "Trapwise", 176, top + 14, 520, 76,
        {.size = 56, .color = kWhite, .bold = true, .outline = 5, .left = true});
    Say(f, kHeadline, StringExtension::Translation("ad/banner_line"), 176, top + 88, 560, 64,
        {.size = 36, .color = kInk, .bold = true, .left = true});
    Picture(f, "UI/button_green", kCanvasWidth - 290, top + 54, 250, 100, 52);
    Say(f, kPlay, StringExtension::Translation("ad/play"), kCanvasWidth - 280, top + 54, 230, 90,
        {.size = 44, .color = kWhite, .bold = true, .outline = 3});
    // The badge ends 8 units above the play button, which starts at top + 54, so the two do not
    // overlap although they share part of the width.
    Picture(f, "UI/toast_bg", kCanvasWidth - 96, top + 6, 84, 40, 20, kShade);
    Say(f, kBadge, StringExtension::Translation("ad/badge"), kCanvasWidth - 96, top + 6, 84, 40,
        {.size = 26, .color = kGold, .bold = true});
}
