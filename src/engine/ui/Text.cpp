/*
 * Breaks a string into lines that fit the rectangle and draws them from cached textures. Lines
 * does the breaking in UI units and keeps the result until one of the inputs it compares changes;
 * the size and height queries and Draw all build on it. Draw then scales the chosen font size to
 * window pixels, aligns the block and its lines, and copies one texture per line that isn't empty.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextTextureCache.h"

namespace engine {

const std::vector<TextLayout::Line>& Text::Lines() {
    static const std::vector<TextLayout::Line> kNone;
    if (!FontLibrary::Instance().Available(font)) return kNone;
    Vec2 box = rectTransform().size();
    // The small addition keeps rounding noise from costing a whole unit: 199.995 still counts as
    // 200.
    int width = int(std::floor(box.x + 0.01f));
    int height = int(std::floor(box.y + 0.01f));
    Cache& c = cache_;
    // Height and minimum size matter only to best fit, so without it a change of height does not
    // cause new breaking.
    if (!c.valid || c.width != width || c.fontSize != fontSize || c.wrap != wrap ||
        c.balance != balanceLines || c.fit != bestFit || c.text != text_ || c.font != font ||
        (bestFit && (c.height != height || c.minSize != minFontSize))) {
        auto layout = [&](TTF_Font* f) {
            return wrap && balanceLines ? TextLayout::BreakBalanced(f, text_, width)
                                        : TextLayout::Break(f, text_, width, wrap);
        };
        int size = fontSize;
        c.lines = layout(FontLibrary::Instance().Get(font, size));
        // Shrinks one size at a time until the block fits: 3 lines with a skip of 24 need 72, too
        // much for a height of 60. Lines are broken again at each size, since smaller glyphs may
        // need fewer of them. At the minimum size the text may still be too tall.
        while (bestFit && size > std::max(1, minFontSize) &&
               float(c.lines.size()) * float(FontLibrary::Instance().LineSkip(font, size)) *
                       lineSpacing >
                   float(height)) {
            TTF_Font* smaller = FontLibrary::Instance().Get(font, size - 1);
            // If the smaller font can't be had, the last size and its lines are kept together.
            if (!smaller) break;
            --size;
            c.lines = layout(smaller);
        }
        c.shown = size;
        c.balance = balanceLines;
        c.fit = bestFit;
        c.minSize = minFontSize;
        c.height = height;
        c.text = text_;
        c.font = font;
        c.fontSize = fontSize;
        c.width = width;
        c.wrap = wrap;
        c.valid = true;
    }
    return c.lines;
}

int Text::shownFontSize() {
    Lines();
    // Lines returns early when the font is unavailable and leaves the cache alone, so a kept size
    // counts only if it was worked out for the present fontSize.
    return cache_.valid && cache_.fontSize == fontSize ? cache_.shown : fontSize;
}

float Text::lineHeight() {
    return float(FontLibrary::Instance().LineSkip(font, shownFontSize())) * lineSpacing;
}

float Text::preferredWidth() {
    // Asked on every frame by a size fitter; measured again only when it changes.
    Width& k = width_;
    if (k.width < 0 || k.text != text_ || k.font != font || k.fontSize != fontSize) {
        int w = 0;
        TTF_Font* f = FontLibrary::Instance().Get(font, fontSize);
        // Measured without wrapping and at the full fontSize, so the answer depends on neither the
        // current box nor the best-fit size.
        for (auto& l : TextLayout::Break(f, text_, 0, false)) w = std::max(w, l.width);
        // A width of -1 marks a failed font lookup as not measured, so the next call tries again.
        k = {text_, font, fontSize, f ? w : -1};
        return float(w);
    }
    return float(k.width);
}

float Text::preferredHeight() {
    if (text_.empty()) return 0;
    // The lines come from the current width, so a change of width can change this height.
    return float(Lines().size()) * lineHeight();
}

void Text::Draw(const UiDrawContext& ctx) {
    if (!ctx.renderer || text_.empty()) return;
    SDL_Color c = DrawColor(ctx.alpha);
    if (c.a == 0) return;
    // Break in UI units, draw with a font at the window's pixel size.
    const auto& lines = Lines();
    int px = std::max(1, int(std::lround(float(shownFontSize()) * ctx.scale)));
    // The kept line skip: a change of the shared font's size costs a flush of its glyphs.
    const int skip = FontLibrary::Instance().LineSkip(font, px);
    if (skip <= 0 || lines.empty()) return;
    float lh = float(skip) * lineSpacing;
    int col = AnchorColumn(alignment), row = AnchorRow(alignment);
    float total = lh * float(lines.size());
    float y = ctx.screen.y;
    // Row 1 centers the block and row 2 puts it at the bottom: a block of 60 in a height of 100
    // starts 20 or 40 down. A block taller than the box gives a negative shift and sticks out at
    // the top.
    if (row == 1) y += (ctx.screen.height - total) / 2;
    if (row == 2) y += ctx.screen.height - total;
    auto& cache = TextTextureCache::Instance();
    SDL_Color halo{0, 0, 0, 0};
    int haloPx = 0;
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    if (outlineWidth > 0) {
        // At least one pixel, so a thin outline doesn't vanish in a small window.
        haloPx = std::max(1, int(std::lround(outlineWidth * ctx.scale)));
        // Composed at full strength; the copy fades it with the text.
        halo = {byte(outlineColor.r), byte(outlineColor.g), byte(outlineColor.b),
                byte(outlineColor.a)};
    }
    for (auto& line : lines) {
        if (!line.text.empty() && halo.a > 0) {
            // The outline and the glyphs come composed in one texture: one copy, not nine.
            const auto& e =
                cache.GetOutlined(ctx.renderer, font, px, line.text, c, halo, haloPx, ctx.frame);
            if (e.texture) {
                // The texture has a margin of haloPx on both sides. Aligning by the glyphs alone,
                // 100 of 108 pixels with a margin of 4, and then stepping back by the margin puts
                // the glyphs where they would be without an outline.
                const float w = float(e.width - 2 * haloPx);
                float x = ctx.screen.x;
                if (col == 1) x += (ctx.screen.width - w) / 2;
                if (col == 2) x += ctx.screen.width - w;
                SDL_Rect dst{int(std::lround(x)) - haloPx, int(std::lround(y)) - haloPx, e.width,
                             e.height};
                // Only alpha is set here, as the text color is already in the composed texture.
                SDL_SetTextureAlphaMod(e.texture, c.a);
                SDL_RenderCopy(ctx.renderer, e.texture, nullptr, &dst);
            }
        } else if (!line.text.empty()) {
            const auto& e = cache.Get(ctx.renderer, font, px, line.text, ctx.frame);
            if (e.texture) {
                float x = ctx.screen.x;
                if (col == 1) x += (ctx.screen.width - float(e.width)) / 2;
                if (col == 2) x += ctx.screen.width - float(e.width);
                // Whole pixels keep glyph edges sharp.
                SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), e.width, e.height};
                // The lookup above has no color in it, so the color is set before each copy; SDL
                // keeps these settings on the texture, and an earlier draw may have left others.
                SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(e.texture, c.a);
                SDL_RenderCopy(ctx.renderer, e.texture, nullptr, &dst);
            }
        }
        // Empty lines move down too, so blank lines keep their height. The sum stays fractional
        // and is rounded only for each copy, so rounding errors don't add up.
        y += lh;
    }
}

bool Text::Deserialize(FieldReader& r) {
    // The base class reads its fields first, and the first failure stops the rest, leaving later
    // fields at their present values.
    return Graphic::Deserialize(r) && r.Read("text", text_) && r.Read("font", font) &&
           r.Read("fontSize", fontSize) && r.Read("wrap", wrap) &&
           r.Read("balanceLines", balanceLines) && r.Read("lineSpacing", lineSpacing) &&
           r.Read("outlineWidth", outlineWidth) && r.Read("outlineColor", outlineColor) &&
           r.Read("bestFit", bestFit) && r.Read("minFontSize", minFontSize) &&
           ReadTextAnchor(r, "alignment", alignment);
}

}  // namespace engine
