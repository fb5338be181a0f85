#pragma once
#include "engine/scene/Math.h"

namespace engine {

// Scale then offset: how a UI object's local units map to its canvas. UI
// objects do not rotate, so this is all a rectangle needs.
struct UiAffine {
    Vec2 scale{1, 1};
    Vec2 offset{};

    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Vec2 Inverse(Vec2 p) const {
        return {scale.x == 0 ? 0 : (p.x - offset.x) / scale.x,
                scale.y == 0 ? 0 : (p.y - offset.y) / scale.y};
    }
    // this ∘ child: first the child's mapping, then this one.
    UiAffine Then(const UiAffine& child) const {
        return {{scale.x * child.scale.x, scale.y * child.scale.y}, Apply(child.offset)};
    }
    // The bounding rectangle of r mapped (handles negative scales).
    Rect Map(const Rect& r) const {
        Vec2 a = Apply({r.x, r.y}), b = Apply({r.x + r.width, r.y + r.height});
        float x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
        float x1 = a.x < b.x ? b.x : a.x, y1 = a.y < b.y ? b.y : a.y;
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
