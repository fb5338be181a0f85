/*
 * Holds a grid of tile ids, tells physics which cells are solid, and draws the cells that a view
 * can see. Deserialize reads the fields and ends in SetTiles, which turns the incoming top-first
 * rows over so that tiles_ starts with the bottom row; Tile, solid and Draw index it that way.
 * Draw fetches a texture per id through TileTexture, whose list is dropped once the renderer,
 * cache generation, tileset or raster scale differs. Draw and bounds place points by the same
 * steps, which must stay alike: scale, rotate, then add the object's position.
 */
#include "engine/render/TileLayer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonNumber.h"

namespace engine {
namespace {

// This allows 4,194,304 cells, such as 2048 by 2048; SetTiles turns a larger grid into an empty
// one.
constexpr int kMaxCells = 1 << 22;  // a garbled size must not eat the memory

// Positive degrees turn x towards y: (1, 0) by 90 gives about (0, 1). An unrotated layer skips the
// trigonometry.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The cast truncates, so adding 0.5 rounds to the nearest value: 0.5 becomes 127.5, then 128.
// Clamping first keeps the result in 0..255.
Uint8 To8(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}

// A missing field counts as success and leaves out as it was. So does a bad entry halfway through,
// because the ids gather in a local list that is moved over only after the last one passes.
bool ReadInts(FieldReader& r, std::string_view field, std::vector<int>& out) {
    const auto* v = r.Raw(field);
    if (!v) return true;
    if (!v->is_array()) return r.Fail(field, "expected a list of integers");
    std::vector<int> ids;
    ids.reserve(v->size());
    for (auto& e : *v) {
        int id = 0;
        // This also turns down 3.0, which the JSON library stores as a float although it is whole.
        if (!e.is_number_integer()) return r.Fail(field, "expected a list of integers");
        if (std::string why = JsonNumber::Read(e, id, -1, TileLayer::kMaxTileId); !why.empty())
            return r.Fail(field, "tile id " + why);
        ids.push_back(id);
    }
    out = std::move(ids);
    return true;
}

}  // namespace

void TileLayer::SetTiles(int width, int height, std::vector<int> topRowFirst) {
    // A bad size clears both sides together, so width_ times height_ still equals tiles_.size(),
    // which the indexing in Tile and Draw depends on.
    if (width <= 0 || height <= 0 || long(width) * height > kMaxCells) width = height = 0;
    width_ = width;
    height_ = height;
    topRowFirst.resize(size_t(width) * height, -1);
    tiles_.assign(topRowFirst.size(), -1);
    // The resize above guarantees that each source row is complete. With height 3, source rows 0,
    // 1 and 2 land in rows 2, 1 and 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(topRowFirst.begin() + long(row) * width, width,
                    tiles_.begin() + long(height - 1 - row) * width);
}

int TileLayer::Tile(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return tiles_[size_t(y) * width_ + x];
}

// Any negative id is stored as -1, and a cell outside the grid is ignored.
void TileLayer::SetTile(int x, int y, int id) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    tiles_[size_t(y) * width_ + x] = id < 0 ? -1 : id;
}

// The ids are sorted because solid() finds them by binary search. An empty list makes no tile
// solid, unlike never calling this.
void TileLayer::SetSolidTiles(std::vector<int> ids) {
    solidIds_ = std::move(ids);
    std::sort(solidIds_.begin(), solidIds_.end());
    everyTileSolid_ = false;
}

// The size is in the object's local units, before its scale: 50 pixels at 100 per unit give 0.5.
// pixelsPerUnit is a public field, so a value that cannot divide is replaced here as well.
Vec2 TileLayer::tileSize() const {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {tileWidth / ppu, tileHeight / ppu};
}

bool TileLayer::solid(int x, int y) const {
    int id = Tile(x, y);
    if (id < 0) return false;
    return everyTileSolid_ || std::binary_search(solidIds_.begin(), solidIds_.end(), id);
}

// All four corners are transformed because rotation or a negative scale can make any of them the
// extreme one. The result is an axis-aligned box, larger than the grid itself at a slanted angle.
Rect TileLayer::bounds() const {
    Vec2 ts = tileSize();
    Vec2 lo = gridOrigin, hi{gridOrigin.x + width_ * ts.x, gridOrigin.y + height_ * ts.y};
    const Transform& t = transform();
    Vec2 p = t.position().xy();
    Vec3 s = t.lossyScale();
    float rot = t.rotation();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 q : {lo, Vec2{hi.x, lo.y}, Vec2{lo.x, hi.y}, hi}) {
        Vec2 w = p + Rotate({q.x * s.x, q.y * s.y}, rot);
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The reference points into textures_, so a later call that clears or grows the list invalidates
// it. Draw uses each one only until it moves on to the next cell.
const TextureCache::TextureRef& TileLayer::TileTexture(const RenderView& view, int id) {
    TextureCache& cache = *view.textures;
    float scale = view.RasterScale(pixelsPerUnit);
    if (texturesFor_ != view.renderer || texturesGeneration_ != cache.generation() ||
        texturesTileset_ != tileset || texturesScale_ != scale) {
        textures_.clear();
        texturesFor_ = view.renderer;
        texturesGeneration_ = cache.generation();
        texturesTileset_ = tileset;
        texturesScale_ = scale;
    }
    if (size_t(id) >= textures_.size()) textures_.resize(size_t(id) + 1);
    TextureCache::TextureRef& ref = textures_[size_t(id)];
    // An entry without a texture is tried again at the next call, so an id that gave none does not
    // stay empty for good.
    if (!ref.texture) {
        // At least 1, as the id is divided by it. Id 7 in 3 columns is column 1, row 2; with
        // 32-pixel tiles, margin 1 and spacing 2 its corner is at 1 + 1 * 34 = 35 and 1 + 2 * 34 =
        // 69.
        int cols = std::max(1, columns);
        // In 64 bits: a prefab's sizes are any int; a place past the image draws nothing.
        int64_t px = int64_t(margin) + int64_t(id % cols) * (int64_t(tileWidth) + spacing);
        int64_t py = int64_t(margin) + int64_t(id / cols) * (int64_t(tileHeight) + spacing);
        if (px < 0 || py < 0 || px > INT32_MAX || py > INT32_MAX) return ref;
        ref = cache.RegionTexture(view.renderer, tileset, int(px), int(py), tileWidth, tileHeight,
                                  scale);
        // Made now; the cache may have bumped its generation making it.
        texturesGeneration_ = cache.generation();
    }
    return ref;
}

void TileLayer::Draw(const RenderView& view) {
    const Transform& t = transform();
    Vec2 p = t.position().xy();
    Vec3 s = t.lossyScale();
    float rot = t.rotation();
    Vec2 ts = tileSize();
    // The tile size and the scale are divisors below, so zero must not get past this point.
    if (ts.x <= 0 || ts.y <= 0 || s.x == 0 || s.y == 0) return;

    // Only the cells inside the view; with a rotation, all of them.
    int x0 = 0, y0 = 0, x1 = width_ - 1, y1 = height_ - 1;
    // Taking off position and scale brings the view's edges into local space, where dividing by
    // the tile size gives cell indices. With the origin at 0 and tiles 0.5 wide, local edges 1.2
    // and 3.1 give floor(2.4) = 2 and floor(6.2) = 6, so columns 2 to 6 are drawn.
    if (rot == 0) {
        float ax = (view.world.x - p.x) / s.x, bx = (view.world.x + view.world.width - p.x) / s.x;
        float ay = (view.world.y - p.y) / s.y, by = (view.world.y + view.world.height - p.y) / s.y;
        // A negative scale swaps which edge is the lower one.
        if (ax > bx) std::swap(ax, bx);
        if (ay > by) std::swap(ay, by);
        x0 = std::max(x0, int(std::floor((ax - gridOrigin.x) / ts.x)));
        x1 = std::min(x1, int(std::floor((bx - gridOrigin.x) / ts.x)));
        y0 = std::max(y0, int(std::floor((ay - gridOrigin.y) / ts.y)));
        y1 = std::min(y1, int(std::floor((by - gridOrigin.y) / ts.y)));
    }
    int flip = (s.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.y < 0 ? SDL_FLIP_VERTICAL : 0);
    // Mirroring is carried by flip alone, so the size stays positive.
    Vec2 size{ts.x * std::abs(s.x), ts.y * std::abs(s.y)};
    Uint8 r = To8(color.r), g = To8(color.g), b = To8(color.b), a = To8(color.a);
    // If the view misses the grid, a first index ends up above its last one and nothing is drawn.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int id = tiles_[size_t(y) * width_ + x];
            if (id < 0) continue;
            const TextureCache::TextureRef& tex = TileTexture(view, id);
            if (!tex.texture) continue;
            // SDL keeps tint, alpha and blend mode on the texture itself, so they are set before
            // each quad instead of once per layer. Blending is turned off only if neither the tile
            // nor the tint lets anything show through.
            SDL_SetTextureColorMod(tex.texture, r, g, b);
            SDL_SetTextureAlphaMod(tex.texture, a);
            SDL_SetTextureBlendMode(
                tex.texture, tex.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            // The half step gives the cell's centre: column 2 of 0.5-wide tiles spans 1.0 to 1.5,
            // with its centre at 1.25.
            Vec2 local{gridOrigin.x + (x + 0.5f) * ts.x, gridOrigin.y + (y + 0.5f) * ts.y};
            Vec2 c = p + Rotate({local.x * s.x, local.y * s.y}, rot);
            view.DrawQuad(tex, nullptr, c, size, rot, SDL_RendererFlip(flip), /*snapEdges=*/true);
        }
}

// The &= operator does not short-circuit, so a failed read does not stop the later ones and one
// pass can report several problems.
bool TileLayer::Deserialize(FieldReader& r) {
    bool ok = ReadSorting(r);
    ok &= r.Read("tileset", tileset);
    ok &= r.Read("tileWidth", tileWidth);
    ok &= r.Read("tileHeight", tileHeight);
    ok &= r.Read("columns", columns);
    ok &= r.Read("margin", margin);
    ok &= r.Read("spacing", spacing);
    ok &= r.Read("pixelsPerUnit", pixelsPerUnit);
    ok &= r.Read("origin", gridOrigin);
    ok &= r.Read("color", color);
    ok &= r.Read("rendererEnabled", rendererEnabled_);
    // One bad value resets all four: columns of 0 also replaces a valid tileWidth of 32.
    if (tileWidth <= 0 || tileHeight <= 0 || columns <= 0 || pixelsPerUnit <= 0) {
        ok &=
            r.Fail("tileWidth",
                   "tile size, columns and pixelsPerUnit must be above 0; using 100, 100, 1, 100");
        tileWidth = tileHeight = 100;
        columns = 1;
        pixelsPerUnit = 100;
    }
    // Starting from the current size gives w and h a sensible value even if a read leaves them
    // alone.
    int w = width_, h = height_;
    ok &= r.Read("width", w);
    ok &= r.Read("height", h);
    std::vector<int> ids;
    if (ReadInts(r, "tiles", ids)) {
        // The sides are clamped to 0 first, since a negative one would turn into a huge size_t. A
        // list of the wrong length is still applied; one that fails to parse leaves the old grid
        // in place.
        if (r.Raw("tiles") && ids.size() != size_t(std::max(0, w)) * size_t(std::max(0, h)))
            ok &= r.Fail("tiles", "has " + std::to_string(ids.size()) + " ids for a " +
                                      std::to_string(w) + "x" + std::to_string(h) +
                                      " grid; the rest are empty");
        SetTiles(w, h, std::move(ids));
    } else {
        ok = false;
    }
    std::vector<int> solidIds;
    if (!ReadInts(r, "solidTiles", solidIds))
        ok = false;
    else if (r.Raw("solidTiles"))
        SetSolidTiles(std::move(solidIds));
    return ok;
}

TRAPWISE_REGISTER_COMPONENT(TileLayer)

}  // namespace engine
