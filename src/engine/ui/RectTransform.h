#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/UiAffine.h"

namespace engine {

class Canvas;

// The rectangle of a UI object, placed in its parent's rectangle like Unity's
// RectTransform: anchors (0..1 of the parent), a pivot (0..1 of itself), the
// pivot's offset from the anchors (anchoredPosition) and the size beyond the
// anchors' span (sizeDelta). Units are the canvas's UI units, y up.
//
// The result is worked out lazily, parent first, and cached until something it
// depends on changes. It is also written to the Transform's localPosition
// (the pivot in the parent's rectangle space), and a move made through the
// Transform (a tween on localPosition) shifts anchoredPosition to match.
// The Transform's localScale scales the rectangle and its children; rotation
// is not used by the UI.
class RectTransform : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Lower-left corner's offset from the lower-left anchor, upper-right from the upper-right.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Makes the size on one axis `size`, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    // In local units, relative to the pivot: x, y is the lower-left corner.
    Rect rect() const;
    Vec2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }

    // The rectangle of the parent UI object, or null at the top of a UI tree.
    RectTransform* parentRect() const;
    // The top of this UI tree (this object when it has no UI parent).
    RectTransform& rootRect();
    // The canvas on the top of this UI tree, or null.
    Canvas* rootCanvas();
    // Local units to the root's local units (the canvas space).
    UiAffine LocalToCanvas() const;
    Rect CanvasRect() const { return LocalToCanvas().Map(rect()); }
    // In window pixels: x, y is the top-left corner, y grows downwards. Empty
    // when the object is not under a canvas.
    Rect ScreenRect();
    // A window pixel to this object's local units; false when not under a canvas.
    bool ScreenToLocal(Vec2 screenPx, Vec2& local);

    // Brings the cached rectangle up to date; readers call it for you.
    void EnsureLayout() const;
    // Changes each time rect() changes size or pivot; children compare it.
    uint64_t rectVersion() const {
        EnsureLayout();
        return rectVersion_;
    }

    bool Deserialize(FieldReader& r) override;

  private:
    // Own placement is brought up to date at once, so the Transform reads
    // right straight after a change; children follow when next read.
    void MarkDirty() {
        dirty_ = true;
        EnsureLayout();
    }
    void AdoptOutsideMove() const;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};

    // Cache.
    mutable bool dirty_ = true;
    mutable bool computed_ = false;
    mutable Rect rect_{};
    mutable uint64_t rectVersion_ = 0;
    mutable uint64_t parentVersion_ = ~uint64_t(0);
    mutable const GameObject* parentObject_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    mutable Vec2 writtenPosition_{};
};

}  // namespace engine
