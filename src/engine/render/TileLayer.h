#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/TileGrid.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

// A grid of tiles cut from one tileset image. Tile ids count the tileset's
// tiles left to right, top to bottom, from 0; -1 is an empty cell. The grid's
// lower-left corner sits at `origin` in the object's local space, and cell
// (x, y) counts y from the bottom row, as physics reads it (TileGrid).
// SetRendererEnabled(false) hides the layer and leaves its collision alone.
class TileLayer : public Renderer2D, public TileGrid {
  public:
    // Tile ids run from 0 to this (-1 is empty): a tileset image holds no
    // more, and an id past it would make the texture list and the tile's
    // place in the image overflow.
    static constexpr int kMaxTileId = 65'535;

    std::string tileset;  // resource path of the tileset image
    int tileWidth = 100;  // pixels of one tile in the tileset
    int tileHeight = 100;
    int columns = 1;              // tiles per row of the tileset
    int margin = 0, spacing = 0;  // pixels around and between the tileset's tiles
    float pixelsPerUnit = 100;
    Vec2 gridOrigin{0, 0};
    Color color{1, 1, 1, 1};

    // Row-major ids, the top row first (as Tiled writes them). A list of the
    // wrong length is cut or padded with empty cells.
    void SetTiles(int width, int height, std::vector<int> topRowFirst);
    // The id at a cell (y from the bottom), -1 outside the grid.
    int Tile(int x, int y) const;
    void SetTile(int x, int y, int id);
    // Only these ids are solid; until set, every non-empty cell is.
    void SetSolidTiles(std::vector<int> ids);

    void SetRendererEnabled(bool on) { rendererEnabled_ = on; }
    bool rendererEnabled() const { return rendererEnabled_; }

    // TileGrid
    int width() const override { return width_; }
    int height() const override { return height_; }
    Vec2 tileSize() const override;
    Vec2 origin() const override { return gridOrigin; }
    bool solid(int x, int y) const override;

    Rect bounds() const override;
    bool drawable() const override { return rendererEnabled_ && width_ > 0 && height_ > 0; }
    void Draw(const RenderView& view) override;
    bool Deserialize(FieldReader& r) override;

  private:
    const TextureCache::TextureRef& TileTexture(const RenderView& view, int id);

    int width_ = 0, height_ = 0;
    std::vector<int> tiles_;  // row-major, bottom row first
    std::vector<int> solidIds_;
    bool everyTileSolid_ = true;
    bool rendererEnabled_ = true;
    // Per tile id, for the renderer and cache generation they were made for.
    std::vector<TextureCache::TextureRef> textures_;
    SDL_Renderer* texturesFor_ = nullptr;
    uint64_t texturesGeneration_ = 0;
    std::string texturesTileset_;
    float texturesScale_ = 0;
};

}  // namespace engine
