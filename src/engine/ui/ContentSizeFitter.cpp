/*
 * Resizes a rectangle to the preferred size of the content on the same object. While enabled it is
 * registered with the UI system as a layout; LayoutDirty compares the wanted size with the current
 * one, and ApplyLayout sets it on the axes that ask for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Vec2 ContentSizeFitter::Preferred() {
    // The grid wins when the object has both a grid and a text. With neither, the preferred size
    // is zero.
    if (auto* g = gameObject()->GetComponent<GridLayoutGroup>()) return g->preferredSize();
    if (auto* t = gameObject()->GetComponent<Text>())
        return {t->preferredWidth(), t->preferredHeight()};
    return {};
}

bool ContentSizeFitter::LayoutDirty() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return false;
    Vec2 want = Preferred(), have = rt->size();
    // The tolerance keeps tiny rounding differences from marking the layout dirty again; an
    // unconstrained axis is not compared.
    return (horizontalFit == FitMode::PreferredSize && std::abs(want.x - have.x) > 0.001f) ||
           (verticalFit == FitMode::PreferredSize && std::abs(want.y - have.y) > 0.001f);
}

void ContentSizeFitter::ApplyLayout() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 want = Preferred();
    // An unconstrained axis keeps whatever size it has.
    if (horizontalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
    if (verticalFit == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
}

void ContentSizeFitter::OnEnable() {
    world().System<UiSystem>().AddLayout(*this);
}
void ContentSizeFitter::OnDisable() {
    world().System<UiSystem>().RemoveLayout(*this);
}

bool ContentSizeFitter::Deserialize(FieldReader& r) {
    std::initializer_list<std::pair<std::string_view, FitMode>> names = {
        {"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}};
    // A failed first read skips the second, leaving verticalFit as it was.
    return r.ReadEnum("horizontalFit", horizontalFit, names) &&
           r.ReadEnum("verticalFit", verticalFit, names);
}

}  // namespace engine
