/*
 * Finds a map's tileset by gid and its objects by id, with null when none fits.
 */
#include "game/gameplay/level/TiledMap.h"

const TiledTileset* TiledMap::TilesetOf(uint32_t gid) const {
    gid &= kGidMask;
    const TiledTileset* found = nullptr;
    // The highest first gid not above gid wins, whatever the order: with 1 and 65, gid 70 belongs
    // to 65.
    for (const TiledTileset& t : tilesets)
        if (t.firstGid <= gid && (!found || t.firstGid > found->firstGid)) found = &t;
    return found;
}

const TiledObject* TiledMap::FindObject(int id) const {
    for (const TiledObject& o : objects)
        if (o.id == id) return &o;
    return nullptr;
}
