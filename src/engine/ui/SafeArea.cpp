/*
 * Turns the window's safe area into anchors on the object's own RectTransform, joining the UI
 * system's layouts while enabled; LayoutDirty compares the rectangle with the wanted one and
 * ApplyLayout writes it.
 */
#include "engine/ui/SafeArea.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void SafeArea::Anchors(Vec2& min, Vec2& max) {
    UiSystem& ui = world().System<UiSystem>();
    Vec2 screen = ui.screenSize();
    Rect s = ui.safeArea();  // origin bottom-left, window pixels
    // Without a window size the division below has no meaning, so the whole parent is used.
    if (screen.x <= 0 || screen.y <= 0) {
        min = {0, 0};
        max = {1, 1};
        return;
    }
    // Pixels become fractions of the window: with a width of 1000, a safe area starting at 50 and
    // 900 wide gives anchors 0.05 and 0.95.
    min = {s.x / screen.x, s.y / screen.y};
    max = {(s.x + s.width) / screen.x, (s.y + s.height) / screen.y};
}

bool SafeArea::LayoutDirty() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return false;
    Vec2 min, max;
    Anchors(min, max);
    return !(rt->anchorMin() == min) || !(rt->anchorMax() == max) || !(rt->sizeDelta() == Vec2{}) ||
           !(rt->anchoredPosition() == Vec2{});
}

void SafeArea::ApplyLayout() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 min, max;
    Anchors(min, max);
    rt->SetAnchors(min, max);
    rt->SetSizeDelta({});
    rt->SetAnchoredPosition({});
}

void SafeArea::OnEnable() {
    world().System<UiSystem>().AddLayout(*this);
}
void SafeArea::OnDisable() {
    world().System<UiSystem>().RemoveLayout(*this);
}

}  // namespace engine
