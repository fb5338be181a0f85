/*
 * Draws a sprite or a plain colour into the rectangle the draw context gives. Draw works out the
 * colour, gets a texture from the cache at a fitting resolution, and then takes one path: nine
 * pieces for a sliced sprite, a triangle fan for a filled image, or a single fill or copy. Fill
 * shapes are built in unit coordinates with y up and flipped only when they become vertices.
 * Without a sprite texture, a sliced image is drawn as a plain rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonNumber.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// A sprite with 200 pixels per unit shows at half its pixel size: 64 pixels become 32 units.
constexpr float kReferencePixelsPerUnit = 100;

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vec2 SquareEdge(float degrees) {
    float r = degrees * kDegToRad;
    float dx = std::cos(r), dy = std::sin(r);
    // Dividing by the larger component stretches the direction until it meets an edge: 0 degrees
    // gives (1, 0.5) and 45 degrees the corner (1, 1). Sine and cosine are not both zero, so m is
    // above zero.
    float m = std::max(std::abs(dx), std::abs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}
}  // namespace

void Image::SetFillAmount(float v) {
    fillAmount_ = std::clamp(v, 0.0f, 1.0f);
}

Vec2 Image::nativeSize() const {
    if (sprite_.empty()) return {};
    Sprite s = Sprite::Load(sprite_);
    float k = kReferencePixelsPerUnit / s.pixelsPerUnit();
    return {float(s.width()) * k, float(s.height()) * k};
}

void Image::SetNativeSize() {
    if (sprite_.empty()) return;
    RectTransform& rt = rectTransform();
    Vec2 n = nativeSize();
    // With both anchors at one point the parent's size no longer counts, so sizeDelta is the size
    // itself.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(n);
}

std::vector<Vec2> Image::FillPolygon() const {
    float a = type == Type::Filled ? fillAmount_ : 1.0f;
    if (a <= 0) return {};
    if (type != Type::Filled || fillMethod != FillMethod::Radial360 || a >= 1) {
        if (type != Type::Filled) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        if (fillMethod == FillMethod::Horizontal) {
            // An amount of 0.25 covers 0 to 0.25 from the left, or 0.75 to 1 from the right.
            float x0 = fillOrigin == 1 ? 1 - a : 0, x1 = fillOrigin == 1 ? 1 : a;
            return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
        }
        if (fillMethod == FillMethod::Vertical) {
            float y0 = fillOrigin == 1 ? 1 - a : 0, y1 = fillOrigin == 1 ? 1 : a;
            return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
        }
        // Reached by a full radial fill, which needs no sweep.
        return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }
    // A sweep from the origin's direction; clockwise turns towards lower angles.
    static constexpr float kStart[4] = {270, 0, 90, 180};
    // An origin outside 0..3 takes the nearest valid entry, so the table is not read past its
    // ends.
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float sweep = a * 360.0f * (fillClockwise ? -1.0f : 1.0f);
    std::vector<Vec2> poly{{0.5f, 0.5f}, SquareEdge(start)};
    // Corners lie at 45 + 90k degrees; add those the sweep passes.
    float step = fillClockwise ? -90.0f : 90.0f;
    // Finds the first corner in the direction of the sweep. From the top (90 degrees), clockwise
    // at amount 0.5, the sweep ends at -90: corners 45 and -45 are added, -135 is past the end,
    // and the result is the right half.
    float corner = fillClockwise ? std::floor((start - 45) / 90) * 90 + 45
                                 : std::ceil((start - 45) / 90) * 90 + 45;
    if (corner == start) corner += step;
    // The comparison is strict, so a corner exactly at the end of the sweep is added once, by the
    // push after the loop.
    for (; fillClockwise ? corner > start + sweep : corner < start + sweep; corner += step)
        poly.push_back(SquareEdge(corner));
    poly.push_back(SquareEdge(start + sweep));
    return poly;
}

void Image::Draw(const UiDrawContext& ctx) {
    if (!ctx.renderer || ctx.screen.width <= 0 || ctx.screen.height <= 0) return;
    SDL_Color c = DrawColor(ctx.alpha);
    // A fully transparent image stops here, before a texture is requested.
    if (c.a == 0) return;
    SDL_Texture* tex = nullptr;
    float texScale = 1;
    if (!sprite_.empty()) {
        // Made at the size it shows (sliced: its borders' size), so it is
        // mostly copied pixel for pixel and an SVG is rasterised neither
        // larger than it shows (a full-screen backdrop at four times its
        // pixels) nor smaller. The objects' scales are left out: a button's
        // press tween makes no new textures.
        float raster = ctx.canvasScale;
        const ImageInfo& info = TextureCache::Instance().Info(sprite_);
        if (type != Type::Sliced && info.width > 0 && info.height > 0 && ctx.scale > 0) {
            // Undoes the objects' scales: with canvasScale 2 and scale 1, a width of 100 on screen
            // counts as 200, so a sprite 50 pixels wide is requested at 4. The larger of the two
            // ratios is used, so neither axis gets too few pixels.
            const float unscaled = ctx.canvasScale / ctx.scale;
            raster = std::max(ctx.screen.width * unscaled / float(info.width),
                              ctx.screen.height * unscaled / float(info.height));
        }
        auto ref = TextureCache::Instance().Texture(ctx.renderer, sprite_, raster);
        tex = ref.texture;
        texScale = ref.scale;
    }
    if (tex) {
        // The texture is shared through the cache and keeps its last modulation, so colour, alpha
        // and blend mode are set before each draw.
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    if (type == Type::Sliced && tex) {
        DrawSliced(ctx, tex, texScale, c);
        return;
    }
    if (type == Type::Filled) {
        DrawPolygon(ctx, tex, FillPolygon(), c);
        return;
    }
    SDL_FRect dst{ctx.screen.x, ctx.screen.y, ctx.screen.width, ctx.screen.height};
    if (!tex) {
        // Opaque fills need no blending; on the software renderer that halves the cost.
        SDL_SetRenderDrawBlendMode(ctx.renderer,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(ctx.renderer, &dst);
        return;
    }
    if (preserveAspect) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        if (tw > 0 && th > 0) {
            // The smaller ratio fits the whole picture inside: a 50 x 50 texture in 200 x 100 gets
            // k = 2 and is drawn 100 x 100, moved 50 to the right to centre it.
            float k = std::min(dst.w / float(tw), dst.h / float(th));
            float w = tw * k, h = th * k;
            dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
        }
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (std::abs(dst.w - float(tw)) < 1 && std::abs(dst.h - float(th)) < 1) {
        // Within a pixel of its texture: copied unscaled, at whole pixels.
        SDL_Rect at{int(std::lround(dst.x + (dst.w - float(tw)) / 2)),
                    int(std::lround(dst.y + (dst.h - float(th)) / 2)), tw, th};
        SDL_RenderCopy(ctx.renderer, tex, nullptr, &at);
        return;
    }
    SDL_RenderCopyF(ctx.renderer, tex, nullptr, &dst);
}

void Image::DrawSliced(const UiDrawContext& ctx, SDL_Texture* tex, float texScale, SDL_Color) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Borders: texture pixels on the source side, window pixels on the screen side.
    float sl = border[0] * texScale, sb = border[1] * texScale, sr = border[2] * texScale,
          st = border[3] * texScale;
    // texScale cancels out, so a border's size on screen does not depend on the texture's
    // resolution: border 10, texScale 2 and scale 3 read 20 texture pixels and cover 30 window
    // pixels.
    float k = ctx.scale / texScale;
    float dl = sl * k, db = sb * k, dr = sr * k, dt = st * k;
    const Rect& s = ctx.screen;
    // Shrink the borders when the rectangle is smaller than both together.
    if (dl + dr > s.width && dl + dr > 0) {
        // Both sides shrink by the same factor: 30 + 30 in a width of 40 become 20 + 20.
        float f = s.width / (dl + dr);
        dl *= f;
        dr *= f;
    }
    if (dt + db > s.height && dt + db > 0) {
        float f = s.height / (dt + db);
        dt *= f;
        db *= f;
    }
    // Cut lines of the 3 x 3 pieces. Rows run from the top down, so the top border comes first
    // although it is last in the border array.
    float sx[4] = {0, sl, float(tw) - sr, float(tw)};
    float sy[4] = {0, st, float(th) - sb, float(th)};
    float dx[4] = {s.x, s.x + dl, s.x + s.width - dr, s.x + s.width};
    float dy[4] = {s.y, s.y + dt, s.y + s.height - db, s.y + s.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect src{int(sx[i]), int(sy[j]), int(sx[i + 1] - sx[i]), int(sy[j + 1] - sy[j])};
            SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // A border of zero gives empty pieces, which are skipped; with no borders only the
            // middle piece is drawn, stretched over the whole rectangle.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopyF(ctx.renderer, tex, &src, &dst);
        }
}

void Image::DrawPolygon(const UiDrawContext& ctx, SDL_Texture* tex, const std::vector<Vec2>& poly,
                        SDL_Color c) {
    if (poly.size() < 3) return;
    const Rect& s = ctx.screen;
    std::vector<SDL_Vertex> v;
    v.reserve(poly.size());
    // y is flipped for both screen and texture, since polygon points have y up. The colour goes
    // into each vertex because SDL_RenderGeometry ignores the texture's colour and alpha
    // modulation.
    for (Vec2 p : poly)
        v.push_back({{s.x + p.x * s.width, s.y + (1 - p.y) * s.height}, c, {p.x, 1 - p.y}});
    // A fan from the first point; the polygon is convex.
    std::vector<int> idx;
    // In a radial fill the first point is the centre, from which every edge point can be reached
    // in a straight line, so the fan also covers sweeps past a half turn.
    for (size_t i = 1; i + 1 < v.size(); ++i) idx.insert(idx.end(), {0, int(i), int(i + 1)});
    // Without a texture the renderer's own blend mode applies; a texture had its mode set in Draw.
    if (!tex) SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(ctx.renderer, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

bool Image::Deserialize(FieldReader& r) {
    bool ok = Graphic::Deserialize(r) && r.Read("sprite", sprite_) &&
              r.ReadEnum(
                  "type", type,
                  {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}}) &&
              r.ReadEnum("fillMethod", fillMethod,
                         {{"Horizontal", FillMethod::Horizontal},
                          {"Vertical", FillMethod::Vertical},
                          {"Radial360", FillMethod::Radial360}}) &&
              r.Read("fillOrigin", fillOrigin) && r.Read("fillClockwise", fillClockwise) &&
              r.Read("fillAmount", fillAmount_) && r.Read("preserveAspect", preserveAspect);
    if (!ok) return false;
    // The value was read straight into the field, so it is clamped here.
    SetFillAmount(fillAmount_);
    if (const auto* b = r.Raw("border")) {
        if (!b->is_array() || b->size() != 4)
            return r.Fail("border", "expected [left, bottom, right, top]");
        for (int i = 0; i < 4; ++i) {
            if (std::string why = JsonNumber::Read((*b)[i], border[i]); !why.empty())
                return r.Fail("border", why);
        }
    }
    return true;
}

}  // namespace engine
