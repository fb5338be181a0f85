/*
 * Places a sprite in the world and draws it as one piece, a nine-slice or a grid of tiles.
 * localSize() and the sprite's pivot give the local rectangle that both bounds() and Draw() start
 * from, so the measured and the drawn area agree. Draw() takes a texture from the view's cache,
 * tints it and hands each piece to DrawQuad. HidesTheView() combines bounds() with the texture's
 * pixel rows to tell whether this sprite alone covers the view. Deserialize() fills the fields
 * these methods read.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonNumber.h"

namespace engine {
namespace {

constexpr int kMaxTiledPieces = 4096;  // a runaway size must not stall the frame

// Turns counter-clockwise with y up: (1, 0) by 90 degrees gives about (0, 1). Zero degrees returns
// v itself, so unturned sprites pick up no rounding error.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The added 0.5 rounds to the nearest step, as the cast alone would cut down: 0.5 becomes 128, not
// 127.
Uint8 To8(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

}  // namespace

void SpriteRenderer::SetSprite(std::string_view path, float pixelsPerUnit) {
    sprite_ = path.empty() ? Sprite() : Sprite::Load(path, pixelsPerUnit);
}

Vec2 SpriteRenderer::localSize() const {
    if (drawMode == DrawMode::Simple) return sprite_.size();
    // A negative size counts as empty, never as a mirrored rectangle; mirroring comes from the
    // flips or the scale.
    return {std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

Rect SpriteRenderer::bounds() const {
    Vec2 L = localSize(), pv = sprite_.pivot();
    Vec2 lo{-pv.x * L.x, -pv.y * L.y};
    Vec2 hi{lo.x + L.x, lo.y + L.y};
    // Mirrors the span about the pivot and keeps lo below hi: from lo -1, hi 3, the exchange puts
    // 1 in hi and hands back 3, so lo becomes -3.
    if (flipX) lo.x = -std::exchange(hi.x, -lo.x);
    if (flipY) lo.y = -std::exchange(hi.y, -lo.y);
    const Transform& t = transform();
    Vec2 p = t.position().xy();
    Vec3 s = t.lossyScale();
    float rot = t.rotation();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are needed, because a turn can make any of them the outermost, and a
    // negative scale swaps sides.
    for (Vec2 q : {Vec2{lo.x, lo.y}, Vec2{hi.x, lo.y}, Vec2{lo.x, hi.y}, Vec2{hi.x, hi.y}}) {
        Vec2 w = p + Rotate({q.x * s.x, q.y * s.y}, rot);
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool SpriteRenderer::HidesTheView(const RenderView& view) {
    // Drawn as one unturned, unmirrored copy at full strength (a slice
    // without borders is a plain stretch)...
    const Vec3 scale = transform().lossyScale();
    const bool stretch =
        drawMode == DrawMode::Simple || (drawMode == DrawMode::Sliced && border[0] == 0 &&
                                         border[1] == 0 && border[2] == 0 && border[3] == 0);
    if (!stretch || transform().rotation() != 0 || flipX || flipY || scale.x <= 0 || scale.y <= 0 ||
        color.a < 1 || !view.textures || view.pixelsPerUnit <= 0)
        return false;
    // ...past every edge of the view by a pixel, so rounding leaves no gap...
    const Rect b = bounds(), &v = view.world;
    // One screen pixel in world units: 0.01 at 100 pixels per unit.
    const float px = 1 / view.pixelsPerUnit;
    if (b.width <= 0 || b.height <= 0 || b.x > v.x - px || b.y > v.y - px ||
        b.x + b.width < v.x + v.width + px || b.y + b.height < v.y + v.height + px)
        return false;
    // ...with no pixel in sight (nor beside one: filtering reads it) that
    // lets anything through.
    TextureCache::TextureRef tex = view.textures->Texture(
        view.renderer, sprite_.path(), view.RasterScale(sprite_.pixelsPerUnit()));
    // A placeholder is not the sprite's own image, and without runs its pixels cannot be judged.
    if (!tex.texture || tex.placeholder || !tex.runs) return false;
    if (tex.opaque) return true;
    const float k = tex.scale;
    // The part of the texture the view shows, in texture pixels. With a 200 pixel sprite at x 0,
    // bounds from -10 and 20 wide, a view from -5 and 10 wide, and k of 2, u runs from 100 to 300.
    const float u0 = (float(sprite_.x()) + (v.x - b.x) / b.width * float(sprite_.width())) * k;
    const float u1 = u0 + v.width / b.width * float(sprite_.width()) * k;
    // World y goes up but image rows go down, so this offset is measured between the two top
    // edges.
    const float t0 = (float(sprite_.y()) +
                      (b.y + b.height - v.y - v.height) / b.height * float(sprite_.height())) *
                     k;
    const float t1 = t0 + v.height / b.height * float(sprite_.height()) * k;
    const int w = tex.runs->width(), h = tex.runs->height();
    // Widened by one pixel beyond the rounding, then kept inside the texture: 100.3 to 300.2
    // becomes 99 to 302.
    const int x0 = std::clamp(int(std::floor(u0)) - 1, 0, w),
              x1 = std::clamp(int(std::ceil(u1)) + 1, 0, w);
    const int y0 = std::clamp(int(std::floor(t0)) - 1, 0, h),
              y1 = std::clamp(int(std::ceil(t1)) + 1, 0, h);
    return x0 < x1 && y0 < y1 && tex.runs->Kind(y0, y1 - y0, x0, x1) == PixelRuns::Rows::Opaque;
}

void SpriteRenderer::Draw(const RenderView& view) {
    Vec3 scale = transform().lossyScale();
    int flip = SDL_FLIP_NONE;
    if (flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY != (scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
    auto f = SDL_RendererFlip(flip);

    const float ppu = sprite_.pixelsPerUnit();
    int sx = sprite_.x(), sy = sprite_.y();
    const int sw = sprite_.width(), sh = sprite_.height();
    Vec2 L = localSize(), pv = sprite_.pivot();
    Vec2 lo{-pv.x * L.x, -pv.y * L.y};  // lower-left corner, local

    // Made at the view's pixels per unit; a scaled transform stretches it.
    const float raster = view.RasterScale(ppu);
    TextureCache::TextureRef tex;
    // Only an unturned Simple sprite gets a baked flip; the others leave the mirroring to DrawQuad
    // through f.
    if (f != SDL_FLIP_NONE && view.bakeFlips && drawMode == DrawMode::Simple &&
        transform().rotation() == 0) {
        // A texture of just this sprite, mirrored once instead of on every copy.
        tex = view.textures->RegionTexture(view.renderer, sprite_.path(), sx, sy, sw, sh, raster,
                                           flip);
        // The region's texture starts at the sprite's own corner, so the sheet offset no longer
        // applies. Its pixels are mirrored already, and keeping f would flip them back.
        sx = sy = 0;
        f = SDL_FLIP_NONE;
    } else {
        tex = view.textures->Texture(view.renderer, sprite_.path(), raster);
    }
    if (!tex.texture) return;
    // The cache hands the same texture to every sprite with this image and scale, so tint, alpha
    // and blend mode must be set on each draw or the last user's would show.
    SDL_SetTextureColorMod(tex.texture, To8(color.r), To8(color.g), To8(color.b));
    SDL_SetTextureAlphaMod(tex.texture, To8(color.a));
    SDL_SetTextureBlendMode(tex.texture,
                            tex.opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

    // Places one piece by its local rectangle. flipX mirrors the placement
    // about the pivot; a negative scale mirrors it through the transform; the
    // texture itself is mirrored by SDL when exactly one of them does.
    auto drawAt = [&](SDL_Rect src, Vec2 min, Vec2 sz) {
        // Slices with a zero border or no middle left end here, so the callers need not test for
        // them.
        if (sz.x <= 0 || sz.y <= 0 || src.w <= 0 || src.h <= 0) return;
        Vec2 c{min.x + sz.x * 0.5f, min.y + sz.y * 0.5f};
        if (flipX) c.x = -c.x;
        if (flipY) c.y = -c.y;
        const Transform& t = transform();
        float rot = t.rotation();
        // The signed scale moves the centre, which mirrors the placement; the size below takes the
        // absolute value, so it never goes negative.
        Vec2 center = t.position().xy() + Rotate({c.x * scale.x, c.y * scale.y}, rot);
        // Pieces of a sliced or tiled sprite must meet without seams.
        view.DrawQuad(tex, &src, center, {sz.x * std::abs(scale.x), sz.y * std::abs(scale.y)}, rot,
                      f, drawMode != DrawMode::Simple);
    };

    switch (drawMode) {
        case DrawMode::Simple:
            drawAt({sx, sy, sw, sh}, lo, L);
            break;
        case DrawMode::Sliced: {
            // Border sizes in local units; shrunk together when the size is too small.
            float bl = border[0], bb = border[1], br = border[2], bt = border[3];
            float kx = 1, ky = 1;
            // Borders of 30 and 30 pixels at 100 per unit need 0.6; in a width of 0.3, kx is 0.5
            // and the columns are 0.15, 0 and 0.15. The source rectangles stay whole, so corners
            // are squeezed, not cut.
            if ((bl + br) / ppu > L.x && bl + br > 0) kx = L.x * ppu / (bl + br);
            if ((bb + bt) / ppu > L.y && bb + bt > 0) ky = L.y * ppu / (bb + bt);
            float colW[3] = {bl * kx / ppu, 0, br * kx / ppu};
            colW[1] = L.x - colW[0] - colW[2];
            float rowH[3] = {bb * ky / ppu, 0, bt * ky / ppu};  // bottom, middle, top
            rowH[1] = L.y - rowH[0] - rowH[2];
            int srcX[3] = {sx, sx + int(bl), sx + sw - int(br)};
            // For a sprite 100 wide with borders 20 and 30 the widths are 20, 50 and 30. Borders
            // that use up the sprite leave a middle of zero or less, which drawAt skips.
            int srcW[3] = {int(bl), sw - int(bl) - int(br), int(br)};
            // Image rows run from the top: the bottom slice is the last.
            int srcY[3] = {sy + sh - int(bb), sy + int(bt), sy};
            int srcH[3] = {int(bb), sh - int(bb) - int(bt), int(bt)};
            float y = lo.y;
            for (int row = 0; row < 3; ++row) {
                float x = lo.x;
                for (int col = 0; col < 3; ++col) {
                    drawAt({srcX[col], srcY[row], srcW[col], srcH[row]}, {x, y},
                           {colW[col], rowH[row]});
                    // Advances even when drawAt skipped the piece, so the next column keeps its
                    // place.
                    x += colW[col];
                }
                y += rowH[row];
            }
            break;
        }
        case DrawMode::Tiled: {
            Vec2 T = sprite_.size();
            // An empty tile would make the divisions below divide by zero.
            if (T.x <= 0 || T.y <= 0) break;
            // The small subtraction stops a rounding error from adding a sliver: 3.00001 tiles
            // stay 3, while 2.5 still become 3 with the last one cut.
            int nx = int(std::ceil(L.x / T.x - 1e-4f)), ny = int(std::ceil(L.y / T.y - 1e-4f));
            // Past the limit nothing is drawn, not a part: 64 by 64 passes, 65 by 64 does not.
            if (long(nx) * ny > kMaxTiledPieces) break;
            for (int j = 0; j < ny; ++j) {
                float h = std::min(T.y, L.y - j * T.y);
                // Source rows match the cut height. A 64 pixel tile at 100 per unit filling a
                // height of 1 leaves 0.36 for the second row: 36 pixels, starting 28 below the
                // tile's top.
                int srcH = int(std::lround(h * ppu));
                for (int i = 0; i < nx; ++i) {
                    float w = std::min(T.x, L.x - i * T.x);
                    // A cut tile keeps its left and bottom parts.
                    drawAt({sx, sy + sh - srcH, int(std::lround(w * ppu)), srcH},
                           {lo.x + i * T.x, lo.y + j * T.y}, {w, h});
                }
            }
            break;
        }
    }
}

// A bad field does not end the reading; later fields are still taken, and ok gathers failures
// along the way.
bool SpriteRenderer::Deserialize(FieldReader& r) {
    bool ok = ReadSorting(r);
    std::string path;
    float ppu = Sprite::kDefaultPixelsPerUnit;
    // Read ahead of the sprite, since loading needs it.
    ok &= r.Read("pixelsPerUnit", ppu);
    if (ppu <= 0) {
        r.Fail("pixelsPerUnit", "must be above 0; using 100");
        ppu = Sprite::kDefaultPixelsPerUnit;
        ok = false;
    }
    if (r.Read("sprite", path) && !path.empty()) SetSprite(path, ppu);
    // Must follow SetSprite, which replaces the whole sprite and its pivot with it. Without a
    // "pivot" field the loaded one stays.
    Vec2 pivot = sprite_.pivot();
    if (r.Raw("pivot") && r.Read("pivot", pivot)) sprite_.SetPivot(pivot);
    ok &= r.Read("color", color);
    // Comes after "color" so that it overrides that field's alpha when both are given.
    if (const auto* a = r.Raw("alpha")) {
        if (std::string why = JsonNumber::Read(*a, color.a, 0, 1); !why.empty())
            ok &= r.Fail("alpha", why);
    }
    ok &= r.Read("flipX", flipX);
    ok &= r.Read("flipY", flipY);
    ok &= r.ReadEnum(
        "drawMode", drawMode,
        {{"Simple", DrawMode::Simple}, {"Sliced", DrawMode::Sliced}, {"Tiled", DrawMode::Tiled}});
    ok &= r.Read("size", size);
    if (const auto* b = r.Raw("border")) {
        // Filled first and copied only when all four are numbers, so a bad entry leaves border as
        // it was. Negative sides become 0: [4, -2, 4, 4] gives 4, 0, 4, 4.
        float sides[4] = {};
        if (b->is_array() && b->size() == 4 &&
            std::all_of(b->begin(), b->end(), [&, i = 0](auto& v) mutable {
                return JsonNumber::Read(v, sides[i++]).empty();
            })) {
            for (int i = 0; i < 4; ++i) border[i] = std::max(0.0f, sides[i]);
        } else {
            ok &= r.Fail("border", "expected [left, bottom, right, top] in pixels");
        }
    }
    return ok;
}

TRAPWISE_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace engine
