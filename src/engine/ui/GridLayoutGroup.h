#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Lays the active children out in a grid of equal cells, row by row from the
// upper left, like Unity's GridLayoutGroup. The children are anchored to the
// upper-left corner and sized to cellSize. Re-lays itself when its fields,
// its children or its width change; LayoutRebuilder forces it at once.
class GridLayoutGroup : public Component, public LayoutController {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    using Alignment = TextAnchor;
    struct Padding {
        int left = 0, right = 0, top = 0, bottom = 0;
        bool operator==(const Padding&) const = default;
    };

    Padding padding;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Alignment childAlignment = Alignment::UpperLeft;

    // Columns and rows for the current children and width.
    int columns();
    int rows();
    // Size that holds every child, padding included.
    Vec2 preferredSize();
    void SetDirty() { dirty_ = true; }

    int LayoutPhase() const override { return kPosition; }
    bool LayoutDirty() override;
    void ApplyLayout() override;
    Component& LayoutComponent() override { return *this; }

    void OnEnable() override;
    void OnDisable() override;
    bool Deserialize(FieldReader& r) override;

  private:
    int ActiveChildren() const;
    uint64_t Signature() const;
    RectTransform* rect();

    bool dirty_ = true;
    uint64_t signature_ = 0;
};

}  // namespace engine
