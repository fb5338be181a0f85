/*
 * Fires one behaviour list when an accepted shape enters its area and another when one leaves,
 * switching the pressed and free looks along the way. It keeps no record of who is inside, so each
 * callback is judged on its own.
 */
#include "game/gameplay/mechanisms/TriggerStay.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/level/LevelClass.h"
#include "game/gameplay/mechanisms/TagFilter.h"

TRAPWISE_REGISTER_COMPONENT(TriggerStay)

void TriggerStay::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!TagQualifies(tags, other.gameObject()->tag())) return;
    // The look changes first, so a behaviour that alters the same objects has the last word.
    ShowLook(downState, upState, true);
    FireBehaviors(enterBehaviorList);
}

void TriggerStay::OnTriggerExit2D(engine::Collider2D& other) {
    // The tag is tested afresh here: a shape whose tag changed while inside is judged by its new
    // one.
    if (!TagQualifies(tags, other.gameObject()->tag())) return;
    ShowLook(downState, upState, false);
    FireBehaviors(exitBehaviorList);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("TriggerStay", "#ffe07020",
               "a trigger area that fires one list when a tagged shape enters and another when the "
               "last one leaves")
        .List("enterBehavior", &TriggerStay::enterBehaviorList, "fired on entering")
        .List("exitBehavior", &TriggerStay::exitBehaviorList, "fired on leaving")
        .Tags(&TriggerStay::tags)
        .States(&TriggerStay::downState, &TriggerStay::upState)
        .Setting("isTrigger", "bool", true, "shapes pass through it"));
}  // namespace

bool TriggerStay::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
