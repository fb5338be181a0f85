/*
 * Turns press, highlight and interactable flags into one state and fades the target graphic's tint
 * to that state's color. Pointer events only change flags; Update notices that the wanted tint
 * differs from the fade's goal and starts a new fade. Enabling, disabling and changing the graphic
 * skip the fade through SnapTint. Drags are passed on to a scroll view further up the tree.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {
// Alpha is multiplied too, and channels stop at 1: 0.96 times 1.5 gives 1, not 1.44.
Color Mul(Color c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f),
            std::min(c.a * k, 1.0f)};
}
Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(*gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic gets plain white back, or it would stay in the last state's color.
    if (Graphic* old = target_.get(); old && old != g) old->SetTint({1, 1, 1, 1});
    target_ = g;
    SnapTint();
}

Selectable::State Selectable::state() const {
    // The order is the priority: a disabled control shows as disabled even while pressed, and a
    // press wins over a highlight.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (highlighted_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::TargetTint() const {
    switch (state()) {
        case State::Disabled:
            return Mul(colors.disabledColor, colors.colorMultiplier);
        case State::Pressed:
            return Mul(colors.pressedColor, colors.colorMultiplier);
        case State::Highlighted:
            return Mul(colors.highlightedColor, colors.colorMultiplier);
        default:
            return Mul(colors.normalColor, colors.colorMultiplier);
    }
}

void Selectable::SnapTint() {
    // Both ends of the fade are set, so the next Update finds nothing to do unless the state
    // changes again.
    tintTo_ = tintFrom_ = TargetTint();
    fading_ = false;
    if (Graphic* g = target_.get()) g->SetTint(tintTo_);
}

void Selectable::Awake() {
    if (!target_) target_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    SnapTint();
}

void Selectable::OnDisable() {
    // Cleared before the snap, so the graphic isn't left with the pressed or highlighted tint.
    pressed_ = false;
    highlighted_ = false;
    SnapTint();
}

void Selectable::Update() {
    Graphic* g = target_.get();
    if (!g) return;
    Color want = TargetTint();
    if (!(want == tintTo_)) {
        // Starts from the tint on screen, so a change in the middle of a fade does not jump:
        // released halfway from 1 to 0.784, it goes back from 0.892.
        tintFrom_ = g->tint();
        tintTo_ = want;
        fadeElapsed_ = 0;
        fading_ = true;
    }
    if (!fading_) return;
    fadeElapsed_ += world().time().unscaledDeltaTime();
    // A duration of zero finishes at once and avoids dividing by it.
    float t = colors.fadeDuration > 0 ? std::min(fadeElapsed_ / colors.fadeDuration, 1.0f) : 1.0f;
    g->SetTint(t >= 1 ? tintTo_ : Mix(tintFrom_, tintTo_, t));
    if (t >= 1) fading_ = false;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (IsInteractable()) pressed_ = true;
    // A finger on a gliding list stops it, whatever it lands on.
    if (Component* scroll = DragReceiver()) scroll->OnPointerDown(e);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

Component* Selectable::DragReceiver() {
    // The search starts at the parent, so a scroll view on this same object is not chosen.
    GameObject* p = gameObject()->parent();
    return p ? p->GetComponentInParent<ScrollRect>() : nullptr;
}

void Selectable::OnBeginDrag(const PointerEventData& e) {
    // Kept for the whole drag, so the same receiver gets the begin, the moves and the end.
    dragReceiver_ = DragReceiver();
    if (Component* r = dragReceiver_.get()) r->OnBeginDrag(e);
}

void Selectable::OnDrag(const PointerEventData& e) {
    if (Component* r = dragReceiver_.get()) r->OnDrag(e);
}

void Selectable::OnEndDrag(const PointerEventData& e) {
    if (Component* r = dragReceiver_.get()) r->OnEndDrag(e);
    dragReceiver_ = nullptr;
}

bool Selectable::Deserialize(FieldReader& r) {
    Graphic* g = nullptr;
    bool ok = r.Read("interactable", interactable_) && r.ReadComponent("targetGraphic", g) &&
              r.Read("normalColor", colors.normalColor) &&
              r.Read("highlightedColor", colors.highlightedColor) &&
              r.Read("pressedColor", colors.pressedColor) &&
              r.Read("disabledColor", colors.disabledColor) &&
              r.Read("colorMultiplier", colors.colorMultiplier) &&
              r.Read("fadeDuration", colors.fadeDuration);
    // Without a graphic in the data, the present target stays, and Awake can still pick the
    // object's own.
    if (g) target_ = g;
    return ok;
}

}  // namespace engine
