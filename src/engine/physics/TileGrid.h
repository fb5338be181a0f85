#pragma once
#include "engine/scene/Math.h"

namespace engine {

// What physics needs from a tile layer to build its collision. The layer's
// cell (x, y) covers the world rectangle
//   [origin.x + x * tileSize.x, origin.x + (x + 1) * tileSize.x] ×
//   [origin.y + y * tileSize.y, origin.y + (y + 1) * tileSize.y],
// so row 0 is the bottom row (y grows upwards, as in the world). The origin
// and tile size are in the layer object's local space; the collider applies
// the object's transform.
class TileGrid {
  public:
    virtual ~TileGrid() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual Vec2 tileSize() const = 0;
    virtual Vec2 origin() const = 0;
    // Cells outside 0..width-1, 0..height-1 are never solid.
    virtual bool solid(int x, int y) const = 0;
};

}  // namespace engine
