/*
 * Fits a root rectangle to the window and converts between its space and window pixels. Enabling
 * refreshes the size before registering with the UI system. Refresh stores the viewport and scale
 * that the conversions read, so their results are as current as the last Refresh.
 */
#include "engine/ui/Canvas.h"

#include "engine/assets/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    if (isActiveAndEnabled()) world().System<UiSystem>().SortCanvases();
}

RectTransform& Canvas::rectTransform() {
    if (!rect_) {
        rect_ = gameObject()->GetComponent<RectTransform>();
        if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
    }
    return *rect_;
}

void Canvas::Awake() {
    rectTransform();
}

void Canvas::OnEnable() {
    Refresh();
    world().System<UiSystem>().Register(*this);
}

void Canvas::OnDisable() {
    world().System<UiSystem>().Unregister(*this);
}

void Canvas::Refresh() {
    RectTransform& rt = rectTransform();
    // It returns before viewport_ and scale_ are updated, so a nested canvas keeps the values it
    // had.
    if (rt.parentRect()) return;  // a nested canvas is laid out by its parent
    UiSystem& ui = world().System<UiSystem>();
    viewport_ = ui.viewport();
    auto* scaler = gameObject()->GetComponent<CanvasScaler>();
    float s = scaler ? scaler->ScaleFor({viewport_.width, viewport_.height}) : 1.0f;
    if (s <= 0) s = 1;
    scale_ = s;
    Vec2 size{viewport_.width / s, viewport_.height / s};
    // Each setter is called only on a difference, so an unchanged window leaves the rectangle
    // alone.
    if (!(rt.sizeDelta() == size)) rt.SetSizeDelta(size);
    if (!(rt.pivot() == Vec2{0.5f, 0.5f})) rt.SetPivot({0.5f, 0.5f});
    if (!(rt.anchorMin() == Vec2{}) || !(rt.anchorMax() == Vec2{})) rt.SetAnchors({}, {});
    if (!(rt.anchoredPosition() == Vec2{})) rt.SetAnchoredPosition({});
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 p) const {
    float w = viewport_.width / scale_, h = viewport_.height / scale_;
    // Moves the origin from centre to top left and flips y: in a 1080 by 1920 viewport at 0,0 with
    // scale 2, the point 0,0 lands on 540,960.
    return {viewport_.x + (p.x + w / 2) * scale_, viewport_.y + (h / 2 - p.y) * scale_};
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
    // Canvas y points up, so the top edge is at r.y plus the height.
    Vec2 topLeft = CanvasToScreenPoint({r.x, r.y + r.height});
    return {topLeft.x, topLeft.y, r.width * scale_, r.height * scale_};
}

Vec2 Canvas::ScreenToCanvas(Vec2 px) const {
    float w = viewport_.width / scale_, h = viewport_.height / scale_;
    return {(px.x - viewport_.x) / scale_ - w / 2, h / 2 - (px.y - viewport_.y) / scale_};
}

bool Canvas::Deserialize(FieldReader& r) {
    return r.Read("sortingOrder", sortingOrder_);
}

}  // namespace engine
