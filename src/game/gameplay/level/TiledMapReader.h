#pragma once
#include <memory>
#include <string>

#include "game/gameplay/level/LevelProblems.h"
#include "game/gameplay/level/TiledMap.h"

// Reads a Tiled JSON map and its JSON tilesets (".tsj", or embedded). Every
// problem goes to problems; the result is null when the map cannot be used.
class TiledMapReader {
  public:
    // mapPath: the resource path, with or without ".tmj".
    static std::shared_ptr<TiledMap> Read(const std::string& mapPath, LevelProblems& problems);
    // The map file's resource path with its extension ("Levels/Maps/a.tmj").
    static std::string MapFile(const std::string& mapPath);

    // A path written in a Tiled file, relative to that file's folder, as a
    // resource path; empty when it climbs out of the resource root.
    static std::string Relative(const std::string& folder, const std::string& path);
    // "a/b/c.png" -> "a/b/c".
    static std::string StripExtension(const std::string& path);
    static std::string FolderOf(const std::string& path);
};
