/*
 * Computes a rectangle from anchors, pivot, size and position relative to the parent, and writes
 * the result into the Transform. Setters only store values and mark them dirty; EnsureLayout does
 * the work when a rectangle is asked for, parents first. Version numbers tell a child that its
 * parent's rectangle changed. Moves made directly on the Transform are detected and folded back
 * into the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// One counter serves all rectangles, so two parents do not share a version and a change of parent
// is noticed too. It starts at 1, leaving 0 for no parent.
uint64_t NextRectVersion() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Vec2 RectTransform::anchoredPosition() const {
    AdoptOutsideMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    MarkDirty();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    MarkDirty();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    MarkDirty();
}
void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    MarkDirty();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Takes in a pending outside move before overwriting; otherwise the next layout would add that
    // move on top of the new value.
    AdoptOutsideMove();
    anchoredPosition_ = v;
    MarkDirty();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    MarkDirty();
}

Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    // Shifts the pivot so the opposite edge stays put: width 100 around 0 spans -50 to 50, and
    // setting the minimum to -30 gives width 80 at position 10, still ending at 50.
    SetAnchoredPosition(anchoredPosition_ + Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)});
}
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    SetAnchoredPosition(anchoredPosition_ + Vec2{d.x * pivot_.x, d.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* p = parentRect();
    Vec2 parentSize = p ? p->size() : Vec2{};
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    MarkDirty();
}

void RectTransform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    sizeDelta_ = {};
    SetAnchoredPosition({});
}

Rect RectTransform::rect() const {
    EnsureLayout();
    return rect_;
}

RectTransform* RectTransform::parentRect() const {
    const GameObject* p = gameObject()->parent();
    // The lookup is repeated when the parent object changes, and also while no parent rectangle is
    // held, so one added later is found.
    if (p != parentObject_ || !parentRect_) {
        parentObject_ = p;
        parentRect_ = p ? p->GetComponent<RectTransform>() : nullptr;
    }
    return parentRect_.get();
}

RectTransform& RectTransform::rootRect() {
    RectTransform* r = this;
    while (RectTransform* p = r->parentRect()) r = p;
    return *r;
}

Canvas* RectTransform::rootCanvas() {
    return rootRect().gameObject()->GetComponent<Canvas>();
}

UiAffine RectTransform::LocalToCanvas() const {
    UiAffine a;
    const RectTransform* r = this;
    // The loop ends at the root, whose own position and scale are left out. EnsureLayout comes
    // first because it writes the local position read below.
    while (const RectTransform* p = r->parentRect()) {
        r->EnsureLayout();
        Vec3 s = r->transform().localScale();
        Vec3 lp = r->transform().localPosition();
        a = UiAffine{{s.x, s.y}, {lp.x, lp.y}}.Then(a);
        r = p;
    }
    return a;
}

Rect RectTransform::ScreenRect() {
    Canvas* c = rootCanvas();
    return c ? c->CanvasToScreen(CanvasRect()) : Rect{};
}

bool RectTransform::ScreenToLocal(Vec2 screenPx, Vec2& local) {
    Canvas* c = rootCanvas();
    // Without a canvas on the root, local is left untouched.
    if (!c) return false;
    local = LocalToCanvas().Inverse(c->ScreenToCanvas(screenPx));
    return true;
}

void RectTransform::AdoptOutsideMove() const {
    // Before the first layout there is no written position to compare with.
    if (!computed_) return;
    Vec3 lp = transform().localPosition();
    if (lp.x == writtenPosition_.x && lp.y == writtenPosition_.y) return;
    // Someone moved the Transform itself; keep that move.
    anchoredPosition_ += Vec2{lp.x - writtenPosition_.x, lp.y - writtenPosition_.y};
    writtenPosition_ = {lp.x, lp.y};
}

void RectTransform::EnsureLayout() const {
    RectTransform* p = parentRect();
    Rect pr{};
    uint64_t pv = 0;
    if (p) {
        p->EnsureLayout();
        pr = p->rect_;
        pv = p->rectVersion_;
    }
    AdoptOutsideMove();
    // The outside move was adopted just before, so returning here keeps it.
    if (computed_ && !dirty_ && pv == parentVersion_) return;

    Vec2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    Vec2 size = amax - amin + sizeDelta_;
    // The rectangle is relative to the pivot: 200 x 100 with a centred pivot starts at (-100,
    // -50).
    Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // A move alone keeps the version, so children are not laid out again for it.
    if (!computed_ || !(r == rect_)) rectVersion_ = NextRectVersion();
    rect_ = r;

    // The reference point lies between the anchors at the pivot's fraction. In a centred parent
    // 400 wide, both x anchors at 0 give -200, and an anchored x of 160 ends at -40.
    Vec2 ref{Lerp(amin.x, amax.x, pivot_.x), Lerp(amin.y, amax.y, pivot_.y)};
    Vec2 pos = ref + anchoredPosition_;
    Vec3 lp = transform().localPosition();
    if (lp.x != pos.x || lp.y != pos.y) transform().SetLocalPosition({pos.x, pos.y, lp.z});
    // Remembered so AdoptOutsideMove can tell this write from someone else's.
    writtenPosition_ = pos;
    parentVersion_ = pv;
    dirty_ = false;
    computed_ = true;
}

bool RectTransform::Deserialize(FieldReader& r) {
    Vec2 offMin, offMax;
    // Presence is checked because a missing offset must not be applied as zero.
    bool hasOffMin = r.Raw("offsetMin"), hasOffMax = r.Raw("offsetMax");
    bool ok = r.Read("anchorMin", anchorMin_) && r.Read("anchorMax", anchorMax_) &&
              r.Read("pivot", pivot_) && r.Read("anchoredPosition", anchoredPosition_) &&
              r.Read("sizeDelta", sizeDelta_) && r.Read("offsetMin", offMin) &&
              r.Read("offsetMax", offMax);
    MarkDirty();
    // Applied after the other fields, as the setters work from the anchored position, size and
    // pivot just read.
    if (ok && hasOffMin) SetOffsetMin(offMin);
    if (ok && hasOffMax) SetOffsetMax(offMax);
    return ok;
}

}  // namespace engine
