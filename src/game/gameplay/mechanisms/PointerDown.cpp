/*
 * Counts presses on its object and fires the behaviour list when the count reaches
 * triggerBehaviorNum. OnPointerDown shows the down look and counts, and OnPointerUp restores the
 * up look until the list has fired.
 */
#include "game/gameplay/mechanisms/PointerDown.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(PointerDown)

void PointerDown::OnPointerDown(const engine::PointerEventData&) {
    if (_trigger) return;
    ShowLook(downState, upState, true);
    // With a threshold of 3, presses 1 and 2 return here with _trigger still false, so their
    // release brings the up look back; press 3 goes on to fire.
    if (++_triggerPlayerNum < triggerBehaviorNum) return;
    FireBehaviors(behaviorList);
    _trigger = true;
}

void PointerDown::OnPointerUp(const engine::PointerEventData&) {
    // The release of the firing press ends here too, which leaves the down look showing.
    if (_trigger) return;
    ShowLook(downState, upState, false);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("PointerDown", "#ffe07020",
               "fires its behaviours when the player taps or clicks its shape")
        .List("behavior", &PointerDown::behaviorList, "the behaviours it fires")
        .States(&PointerDown::downState, &PointerDown::upState)
        .Field("triggerBehaviorNum", &PointerDown::triggerBehaviorNum, 1,
               "from which tap on: 1 the first, ..."));
}  // namespace

bool PointerDown::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
