/*
 * Holds an on/off state and mirrors it in the enabled flag of a linked graphic. A click goes
 * through SetIsOn, which updates state and graphic before it invokes the listeners, so they see
 * the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Deserialize sets the state and the graphic without applying one to the other; this catches
    // up.
    ShowGraphic();
}

bool Toggle::Deserialize(FieldReader& r) {
    Graphic* g = nullptr;
    bool ok = Selectable::Deserialize(r) && r.Read("isOn", isOn_) && r.ReadComponent("graphic", g);
    if (g) graphic_ = g;
    return ok;
}

}  // namespace engine
