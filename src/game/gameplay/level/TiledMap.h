#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

// A Tiled 1.8 map (".tmj") as the level loader needs it. Coordinates stay in
// Tiled's pixels (y down) here; the loader converts them to world units.

struct TiledTile {
    int id = 0;         // local id in its tileset
    std::string image;  // collection tilesets: this tile's own image
    int width = 0, height = 0;
};

struct TiledTileset {
    uint32_t firstGid = 1;
    std::string name;
    std::string source;  // resource path of the ".tsj", empty when embedded
    std::string image;   // resource path of the tileset image; empty for a collection
    int tileWidth = 0, tileHeight = 0;
    int columns = 1, margin = 0, spacing = 0, tileCount = 0;
    std::vector<TiledTile> tiles;  // collection tilesets only
    // Tiles that never collide, even on a solid layer: their tile property
    // "decoration" is true or "solid" is false.
    std::vector<int> nonSolid;
};

enum class TiledShape { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };

struct TiledObject {
    int id = 0;
    std::string name;
    std::vector<std::string> classes;  // from "type" or "class", split on commas
    TiledShape shape = TiledShape::Rectangle;
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    std::vector<engine::Vec2> points;  // polygon / polyline, relative to x, y
    uint32_t gid = 0;                  // tile objects, flip bits included
    std::string text;                  // text objects
    nlohmann::json textInfo;           // the whole "text" member
    const nlohmann::json* properties = nullptr;
    size_t layer = 0;  // index into TiledMap::layers
};

enum class TiledLayerKind { Tiles, Objects, Image };

struct TiledLayer {
    TiledLayerKind kind = TiledLayerKind::Tiles;
    int id = 0;
    std::string name;  // group names prefixed: "Group/Layer"
    bool visible = true;
    float opacity = 1;
    engine::Vec2 offset;  // pixels, groups included
    int width = 0, height = 0;
    std::vector<uint32_t> data;  // tile layers: gids, row-major from the top
    std::string image;           // image layers
    const nlohmann::json* properties = nullptr;
};

struct TiledMap {
    std::string file;                   // resource path with extension, for messages
    std::string folder;                 // resource folder of the map, for relative paths
    int width = 0, height = 0;          // tiles
    int tileWidth = 1, tileHeight = 1;  // pixels
    std::vector<TiledTileset> tilesets;
    std::vector<TiledLayer> layers;    // in drawing order, groups flattened
    std::vector<TiledObject> objects;  // every object, in layer order
    const nlohmann::json* properties = nullptr;
    std::shared_ptr<const nlohmann::json> doc;  // keeps the property arrays alive
    std::vector<std::shared_ptr<const nlohmann::json>> tilesetDocs;
    // Objects' properties with their class defaults added (LevelClass).
    std::vector<std::shared_ptr<const nlohmann::json>> defaultedProperties;

    static constexpr uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u;
    static constexpr uint32_t kGidMask = 0x0fffffffu;

    // The tileset holding gid (flip bits ignored), or null.
    const TiledTileset* TilesetOf(uint32_t gid) const;
    const TiledObject* FindObject(int id) const;
    // Map height in pixels.
    float pixelHeight() const { return float(height * tileHeight); }
};
