#include "game/gameplay/mechanisms/PointerDown.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"

TRAPWISE_REGISTER_COMPONENT(PointerDown)

void PointerDown::OnPointerDown(const engine::PointerEventData&) {
    if (_trigger) return;
    ShowLook(downState, upState, true);
    if (++_triggerPlayerNum < triggerBehaviorNum) return;
    FireBehaviors(behaviorList);
    _trigger = true;
}

void PointerDown::OnPointerUp(const engine::PointerEventData&) {
    if (_trigger) return;
    ShowLook(downState, upState, false);
}

bool PointerDown::Deserialize(engine::FieldReader& reader) {
    return ReadBehaviorList(reader, "behaviorList", behaviorList) &&
           reader.Read("downState", downState) && reader.Read("upState", upState) &&
           reader.Read("triggerBehaviorNum", triggerBehaviorNum);
}
