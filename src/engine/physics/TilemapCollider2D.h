#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class TileGrid;

// The collision of a tile layer's solid cells. Solid layers get outlines:
// one chain around each solid region, so a character walks across the cells
// without catching on their seams. A trigger layer, or one with useOutlines
// off, gets boxes of merged cells instead (chains have no inside to overlap).
class TilemapCollider2D : public Collider2D {
  public:
    // The layer read; by default the first component on the object that is a
    // TileGrid. A grid set here must outlive the collider.
    const TileGrid* grid() const;
    void SetGrid(const TileGrid* grid);
    bool useOutlines() const { return useOutlines_; }
    void SetUseOutlines(bool outlines);
    // Call after the layer's cells changed.
    void Rebuild() { ShapeChanged(); }
    bool Deserialize(FieldReader& reader) override;

  protected:
    void BuildShapes(ShapeBuilder& out) const override;

  private:
    const TileGrid* grid_ = nullptr;
    bool useOutlines_ = true;
    mutable bool warnedNoGrid_ = false;
};

}  // namespace engine
