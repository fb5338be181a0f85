/*
 * Builds a collider from the solid cells of a tile layer, as loops or as boxes. Setters and
 * loading only change fields and call ShapeChanged; the geometry itself is made in BuildShapes,
 * which looks up the grid, scales cell units by the tile size and hands the result to the
 * ShapeBuilder.
 */
#include "engine/physics/TilemapCollider2D.h"

#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/TileGrid.h"
#include "engine/physics/TileShapes.h"

namespace engine {

const TileGrid* TilemapCollider2D::grid() const {
    // A grid set explicitly wins; passing null to SetGrid goes back to the search, which runs anew
    // on each call.
    if (grid_) return grid_;
    for (auto& c : gameObject()->components())
        if (auto* g = dynamic_cast<const TileGrid*>(c.get())) return g;
    return nullptr;
}

void TilemapCollider2D::SetGrid(const TileGrid* grid) {
    grid_ = grid;
    ShapeChanged();
}

void TilemapCollider2D::SetUseOutlines(bool outlines) {
    if (useOutlines_ == outlines) return;
    useOutlines_ = outlines;
    ShapeChanged();
}

void TilemapCollider2D::BuildShapes(ShapeBuilder& out) const {
    const TileGrid* g = grid();
    if (!g) {
        // The flag is mutable because this method is const; it limits the warning to one per
        // collider, however often shapes are rebuilt.
        if (!warnedNoGrid_) {
            warnedNoGrid_ = true;
            Log::Warning("TilemapCollider2D on '" + gameObject()->Path() +
                         "': no tile layer on the object; no collision");
        }
        return;
    }
    Vec2 size = g->tileSize(), origin = g->origin() + offset();
    auto toLocal = [&](float cx, float cy) {
        return Vec2{origin.x + cx * size.x, origin.y + cy * size.y};
    };
    if (useOutlines_ && !isTrigger()) {
        std::vector<Vec2> local;
        for (const auto& loop : TraceSolidOutlines(*g)) {
            local.clear();
            for (Vec2 p : loop) local.push_back(toLocal(p.x, p.y));
            // A negative tile size mirrors the loop; the builder keeps solid inside
            // only for mirroring by scale, so fix the winding here.
            if ((size.x < 0) != (size.y < 0)) std::reverse(local.begin(), local.end());
            out.AddLoop(local);
        }
        return;
    }
    for (const TileRect& r : MergeSolidTiles(*g)) {
        Vec2 lo = toLocal(float(r.x), float(r.y)),
             hi = toLocal(float(r.x + r.width), float(r.y + r.height));
        // A negative tile size puts hi below lo, hence the absolute extents. With tiles of 0.5,
        // origin (1, 0) and cells {2, 0, 3, 1}, the box is centred on (2.75, 0.25) and measures
        // 1.5 by 0.5.
        out.AddBox((lo + hi) * 0.5f, {std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)});
    }
}

bool TilemapCollider2D::Deserialize(FieldReader& reader) {
    bool ok = DeserializeCommon(reader);
    ok &= reader.Read("useOutlines", useOutlines_);
    ShapeChanged();
    return ok;
}

TRAPWISE_REGISTER_COMPONENT(TilemapCollider2D)

}  // namespace engine
