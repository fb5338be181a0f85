#pragma once

// The largest map the game loads (docs/LEVELS.md, "Limits"). A map past them
// is refused with one line, before it costs the player memory or minutes.
namespace LevelLimits {
// Objects in the whole map, every layer together.
constexpr int kMaxObjects = 50'000;
// Tiles along one side of the map or of a tile layer, and in one tile layer.
constexpr int kMaxSideTiles = 10'000;
constexpr int kMaxLayerTiles = 4'000'000;
// Pixel size of one tile, and margins and spacing in a tileset image.
constexpr int kMaxTilePixels = 4096;
// Tiles in one tileset; columns of its image.
constexpr int kMaxTilesetTiles = 65'536;
// Any position, size or offset in the map, in pixels either way.
constexpr double kMaxPixels = 10'000'000;
}  // namespace LevelLimits
