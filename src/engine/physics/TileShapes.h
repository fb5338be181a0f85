#pragma once
#include <vector>

#include "engine/physics/TileGrid.h"
#include "engine/scene/Math.h"

namespace engine {

// A run of solid cells: x, y of the lower-left cell, size in cells.
struct TileRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const TileRect&) const = default;
};

// Solid cells as few rectangles as a greedy sweep finds: the widest run along
// each row first, then grown upwards while the rows above match.
std::vector<TileRect> MergeSolidTiles(const TileGrid& grid);

// Outlines of the solid regions in cell units: one loop per boundary, solid on
// its left (counter-clockwise around solid ground, clockwise around holes),
// straight runs as single edges. Cells that touch only at a corner get loops
// of their own.
std::vector<std::vector<Vec2>> TraceSolidOutlines(const TileGrid& grid);

}  // namespace engine
