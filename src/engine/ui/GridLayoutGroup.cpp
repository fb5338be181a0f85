/*
 * Places the active children of an object in equal cells and detects when that has to be done
 * again. The column count comes from the constraint or from the width, and rows, preferred size
 * and cell positions all follow from it. Enabling registers the group with the UiSystem and
 * disabling removes it. A hash of the inputs, stored after each pass, is compared with a fresh one
 * to find changes made directly to the public fields.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonNumber.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Depends on the order of the values mixed in, so swapping two children changes the hash.
void Mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
}  // namespace

RectTransform* GridLayoutGroup::rect() {
    return gameObject()->GetComponent<RectTransform>();
}

// Uses the same filter as ApplyLayout, so the count matches the cells filled there.
int GridLayoutGroup::ActiveChildren() const {
    int n = 0;
    for (auto& ch : gameObject()->children())
        if (ch->activeSelf() && ch->GetComponent<RectTransform>()) ++n;
    return n;
}

int GridLayoutGroup::columns() {
    int n = std::max(ActiveChildren(), 1);
    int count = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) return count;
    // Rounds up: 7 children in 3 rows need 3 columns.
    if (constraint == Constraint::FixedRowCount) return (n + count - 1) / count;
    RectTransform* rt = rect();
    float width = rt ? rt->size().x : 0;
    // n cells have only n - 1 gaps, so one spacing is added before dividing: width 320, cells of
    // 100 and gaps of 10 give 330 / 110 = 3. The small 0.001 keeps a rounding error from losing a
    // column that just fits.
    float inner = width - float(padding.left + padding.right) + spacing.x;
    int fit =
        cellSize.x + spacing.x > 0 ? int(std::floor(inner / (cellSize.x + spacing.x) + 0.001f)) : 1;
    return std::max(1, fit);
}

int GridLayoutGroup::rows() {
    int n = ActiveChildren();
    if (n == 0) return 0;
    int cols = columns();
    return (n + cols - 1) / cols;
}

Vec2 GridLayoutGroup::preferredSize() {
    int n = ActiveChildren();
    int cols = n == 0 ? 0 : std::min(columns(), n);
    // A fixed column count reserves its full width even with fewer children.
    if (constraint == Constraint::FixedColumnCount) cols = std::max(constraintCount, 1);
    int r = rows();
    auto span = [](int k, float cell, float gap) {
        return k > 0 ? k * cell + (k - 1) * gap : 0.0f;
    };
    return {float(padding.left + padding.right) + span(cols, cellSize.x, spacing.x),
            float(padding.top + padding.bottom) + span(r, cellSize.y, spacing.y)};
}

uint64_t GridLayoutGroup::Signature() const {
    uint64_t h = 0;
    for (auto& ch : gameObject()->children()) {
        Mix(h, reinterpret_cast<uintptr_t>(ch.get()));
        Mix(h, ch->activeSelf());
    }
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) {
        Vec2 s = rt->size();
        Mix(h, Bits(s.x));
        Mix(h, Bits(s.y));
    }
    for (float f : {cellSize.x, cellSize.y, spacing.x, spacing.y}) Mix(h, Bits(f));
    for (int i : {padding.left, padding.right, padding.top, padding.bottom, constraintCount,
                  int(constraint), int(childAlignment)})
        Mix(h, uint64_t(uint32_t(i)));
    return h;
}

bool GridLayoutGroup::LayoutDirty() {
    return dirty_ || Signature() != signature_;
}

void GridLayoutGroup::ApplyLayout() {
    RectTransform* rt = rect();
    // dirty_ stays set here, as nothing was laid out.
    if (!rt) return;
    int cols = columns();
    int n = ActiveChildren();
    // Alignment moves the block of columns in use: 2 children in a grid of 5 columns are aligned
    // as 2 columns.
    int usedCols = std::min(cols, std::max(n, 1));
    int r = rows();
    Vec2 size = rt->size();
    float needW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float needH = r > 0 ? r * cellSize.y + (r - 1) * spacing.y : 0;
    float ax = AnchorColumn(childAlignment) * 0.5f, ay = AnchorRow(childAlignment) * 0.5f;
    float startX = padding.left + (size.x - padding.left - padding.right - needW) * ax;
    float startY = padding.top + (size.y - padding.top - padding.bottom - needH) * ay;
    int i = 0;
    for (auto& ch : gameObject()->children()) {
        if (!ch->activeSelf()) continue;
        auto* c = ch->GetComponent<RectTransform>();
        if (!c) continue;
        int col = i % cols, row = i / cols;
        ++i;
        float x = startX + col * (cellSize.x + spacing.x);
        float y = startY + row * (cellSize.y + spacing.y);
        Vec2 pv = c->pivot();
        c->SetAnchors({0, 1}, {0, 1});
        c->SetSizeDelta(cellSize);
        // x and y run right and down from the upper-left corner, while anchored positions run up,
        // hence the minus sign. The position is that of the pivot: cell 100 at x 110, y 0 with a
        // centred pivot gives (160, -50).
        c->SetAnchoredPosition({x + cellSize.x * pv.x, -(y + cellSize.y * (1 - pv.y))});
    }
    dirty_ = false;
    // Taken last, so the next LayoutDirty compares with the state this pass used.
    signature_ = Signature();
}

void GridLayoutGroup::OnEnable() {
    // Forces a pass on enabling, even when the signature still matches.
    dirty_ = true;
    world().System<UiSystem>().AddLayout(*this);
}

void GridLayoutGroup::OnDisable() {
    world().System<UiSystem>().RemoveLayout(*this);
}

bool GridLayoutGroup::Deserialize(FieldReader& r) {
    bool ok = r.Read("cellSize", cellSize) && r.Read("spacing", spacing) &&
              r.Read("constraintCount", constraintCount) &&
              r.ReadEnum("constraint", constraint,
                         {{"Flexible", Constraint::Flexible},
                          {"FixedColumnCount", Constraint::FixedColumnCount},
                          {"FixedRowCount", Constraint::FixedRowCount}}) &&
              ReadTextAnchor(r, "childAlignment", childAlignment);
    if (!ok) return false;
    if (const auto* p = r.Raw("padding")) {
        // {"left":..,"right":..,"top":..,"bottom":..}; missing sides stay 0.
        if (!p->is_object()) return r.Fail("padding", "expected {left, right, top, bottom}");
        for (auto [name, field] : {std::pair{"left", &padding.left},
                                   {"right", &padding.right},
                                   {"top", &padding.top},
                                   {"bottom", &padding.bottom}}) {
            if (!p->contains(name)) continue;
            // Read returns the reason for a failure; an empty string means the number was stored.
            if (std::string why = JsonNumber::Read((*p)[name], *field); !why.empty())
                return r.Fail("padding", std::string(name) + ": " + why);
        }
    }
    dirty_ = true;
    return true;
}

}  // namespace engine
