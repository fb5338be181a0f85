/*
 * Moves a content rectangle inside a view by drag, glide and spring. Every limit is worked out
 * from two cached rectangles, view and content, both in the view's local units; UpdateBounds
 * refreshes them and has to run before CalculateOffset or the normalized position math reads them.
 * Drag events place the content directly, while LateUpdate moves it after release, measures its
 * speed during a drag and reports changes to listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/assets/FieldReader.h"
#include "engine/scene/PointerEventData.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Axis 0 is x and 1 is y. This returns a reference, so callers can write one component through it.
float& Axis(Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float Min(const Rect& r, int a) {
    return a == 0 ? r.x : r.y;
}
float Max(const Rect& r, int a) {
    return a == 0 ? r.x + r.width : r.y + r.height;
}
float Size(const Rect& r, int a) {
    return a == 0 ? r.width : r.height;
}

// How far a drag past the end moves the content: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    // The result approaches viewSize but never reaches it: with a view of 400, a pull of 100 gives
    // (1 - 1 / 1.1375) * 400, about 48. The sign of the pull is kept.
    if (viewSize <= 0) return over;
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1 : 1);
}

// A critically damped spring towards target, as Unity's Mathf.SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float to = target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = (current - change) + (change + temp) * e;
    // True when the step passed the target from either side; landing on it with no speed prevents
    // swinging around the end.
    if ((to - current > 0) == (out > to)) {
        out = to;
        velocity = 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    RectTransform* c = content_.get();
    if (!view || !c) return;
    viewBounds_ = view->rect();
    UiAffine viewToCanvas = view->LocalToCanvas();
    Rect cr = c->CanvasRect();
    // The content's canvas rectangle is taken back into view units by two opposite corners. Min
    // and abs keep the size positive even if the mapping flips an axis.
    Vec2 a = viewToCanvas.Inverse({cr.x, cr.y});
    Vec2 b = viewToCanvas.Inverse({cr.x + cr.width, cr.y + cr.height});
    contentBounds_ = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y)};
    // Content smaller than the view behaves as if it filled it, around its pivot.
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 400 high and content from 100 to 400, pivot y 1, the excess is 100: the
        // bounds become 0 to 400 and the top edge stays put. Pivot y 0 would keep the bottom edge
        // instead.
        float excess = Size(viewBounds_, axis) - Size(contentBounds_, axis);
        if (excess <= 0) continue;
        if (axis == 0) {
            contentBounds_.x -= excess * pivot.x;
            contentBounds_.width = viewBounds_.width;
        } else {
            contentBounds_.y -= excess * pivot.y;
            contentBounds_.height = viewBounds_.height;
        }
    }
}

// Returns the correction that closes a gap between the content's edge and the view's after the
// content moves by delta, or zero when there is none. With the view starting at 0 and the content
// at 30, minOffset is -30, which pulls the content back. Gaps up to 0.001 are ignored so that
// rounding does not keep the spring running.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    if (horizontal) {
        float minOffset = Min(viewBounds_, 0) - (Min(contentBounds_, 0) + delta.x);
        float maxOffset = Max(viewBounds_, 0) - (Max(contentBounds_, 0) + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = Min(viewBounds_, 1) - (Min(contentBounds_, 1) + delta.y);
        float maxOffset = Max(viewBounds_, 1) - (Max(contentBounds_, 1) + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    // An axis that is switched off keeps its present position, whatever the drag or glide asked
    // for.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
    // A touch stops a gliding list, as on phones.
    if (!dragging_) velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* view = viewport();
    if (!isActiveAndEnabled() || !view || !content_) return;
    UpdateBounds();
    // If the pointer can't be mapped to the view, dragging_ stays as it was and no new start point
    // is paired with the content.
    if (!view->ScreenToLocal(e.position, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = viewport();
    if (!dragging_ || !isActiveAndEnabled() || !view || !content_) return;
    Vec2 local;
    if (!view->ScreenToLocal(e.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so the rubber resistance does
    // not pile up from one event to the next.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    // The bounds describe the content where it is now, so the delta has to be relative to its
    // current position, not to contentStart_.
    Vec2 offset = CalculateOffset(pos - content_->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        // Adding the offset has put pos exactly at the end; subtracting the softened offset lets
        // it out again. In a view of 400, a drag 100 too far has offset -100 and ends about 48
        // past the end.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    float dt = world().time().unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (dt > 0) {
        // Runs only after release, when the content is out of bounds or still has speed.
        if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
            Vec2 pos = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& v = Axis(velocity_, axis);
                if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                    float cur = Axis(pos, axis);
                    // The spring aims at the position where the gap is closed, and carries on from
                    // the speed the content already had.
                    Axis(pos, axis) = SmoothDamp(cur, cur + Axis(offset, axis), v, elasticity, dt);
                    if (std::abs(v) < 1) v = 0;
                } else if (inertia) {
                    // Raising the rate to dt makes the glide independent of the frame rate: at
                    // 0.135, a speed of 1000 falls to about 367 after half a second, however many
                    // frames that takes. Speeds below 1 unit per second are cut to zero so it
                    // ends.
                    v *= std::pow(decelerationRate, dt);
                    if (std::abs(v) < 1) v = 0;
                    Axis(pos, axis) += v * dt;
                } else {
                    v = 0;
                }
            }
            // The offset from the start of the frame does not include this step, so it is worked
            // out again for the new position.
            if (movementType == MovementType::Clamped)
                pos += CalculateOffset(pos - c->anchoredPosition());
            SetContentPosition(pos);
        }
        // Smooths the speed the glide will start with: at 60 frames per second, each frame takes a
        // sixth of the new measurement; from 0.1 seconds up, it takes all of it. This needs
        // prevPosition_ from the last pass, so it comes before the update below.
        if (dragging_ && inertia) {
            Vec2 now = (c->anchoredPosition() - prevPosition_) / dt;
            float k = std::min(dt * 10, 1.0f);
            velocity_ = velocity_ + (now - velocity_) * k;
        }
    }
    Vec2 p = c->anchoredPosition();
    // A change of either rectangle counts too, such as content that grew. The values are stored
    // before the call, so a move made by a listener is noticed on the next pass.
    if (!(viewBounds_ == prevView_) || !(contentBounds_ == prevContent_) || !(p == prevPosition_)) {
        prevView_ = viewBounds_;
        prevContent_ = contentBounds_;
        prevPosition_ = p;
        onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
    }
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    float cs = Size(contentBounds_, axis), vs = Size(viewBounds_, axis);
    // With nothing to scroll, the division below would be by zero, so the answer is just 1 or 0.
    if (cs <= vs) return Min(viewBounds_, axis) > Min(contentBounds_, axis) ? 1.0f : 0.0f;
    return (Min(viewBounds_, axis) - Min(contentBounds_, axis)) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(float v, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    float hidden = Size(contentBounds_, axis) - Size(viewBounds_, axis);
    // For v = 1, a view from 0 to 400 and content 1000 high, 600 is hidden and the content's lower
    // edge must go to -600. The position then shifts by the distance from the present edge.
    float targetMin = Min(viewBounds_, axis) - v * hidden;
    Vec2 pos = c->anchoredPosition();
    float moved = Axis(pos, axis) + targetMin - Min(contentBounds_, axis);
    if (std::abs(Axis(pos, axis) - moved) > 0.01f) {
        Axis(pos, axis) = moved;
        // Set directly, not through SetContentPosition, so it also works on an axis that can't be
        // dragged.
        c->SetAnchoredPosition(pos);
        velocity_ = {};
        UpdateBounds();
    }
}

float ScrollRect::verticalNormalizedPosition() {
    return NormalizedPosition(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition(v, 1);
}
float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedPosition(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedPosition(v, 0);
}

bool ScrollRect::Deserialize(FieldReader& r) {
    RectTransform* c = nullptr;
    RectTransform* v = nullptr;
    // The first failed read ends the chain and later fields keep their values; references found
    // before that are still stored below.
    bool ok = r.ReadComponent("content", c) && r.ReadComponent("viewport", v) &&
              r.Read("horizontal", horizontal) && r.Read("vertical", vertical) &&
              r.ReadEnum("movementType", movementType,
                         {{"Unrestricted", MovementType::Unrestricted},
                          {"Elastic", MovementType::Elastic},
                          {"Clamped", MovementType::Clamped}}) &&
              r.Read("elasticity", elasticity) && r.Read("inertia", inertia) &&
              r.Read("decelerationRate", decelerationRate);
    if (c) content_ = c;
    if (v) viewport_ = v;
    return ok;
}

}  // namespace engine
