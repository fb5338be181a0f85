/*
 * Counts accepted entries into its area and fires its list when the count reaches the configured
 * number. Until then entries and exits switch between the pressed and free looks; afterwards the
 * latch makes both callbacks return early.
 */
#include "game/gameplay/mechanisms/Trigger.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/level/LevelClass.h"
#include "game/gameplay/mechanisms/TagFilter.h"

TRAPWISE_REGISTER_COMPONENT(Trigger)

void Trigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_trigger || !TagQualifies(tags, other.gameObject()->tag())) return;
    ShowLook(downState, upState, true);
    // With triggerBehaviorNum 2, the first entry only shows the pressed look and the second one
    // fires. Exits do not lower the count.
    if (++_triggerPlayerNum == triggerBehaviorNum) {
        // Latched before firing, so an entry caused by one of the behaviours cannot fire the list
        // again.
        _trigger = true;
        FireBehaviors(behaviorList);
    }
}

void Trigger::OnTriggerExit2D(engine::Collider2D& other) {
    // Once fired, leaving no longer restores the free look.
    if (_trigger || !TagQualifies(tags, other.gameObject()->tag())) return;
    ShowLook(downState, upState, false);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("Trigger", "#ffe07020",
               "a trigger area that fires its behaviours when a shape with one of its tags enters")
        .List("behavior", &Trigger::behaviorList, "the behaviours it fires")
        .Tags(&Trigger::tags)
        .States(&Trigger::downState, &Trigger::upState)
        .Field("triggerBehaviorNum", &Trigger::triggerBehaviorNum, 1,
               "on which entry: 1 the first, 2 the second, ...")
        .Setting("isTrigger", "bool", true, "shapes pass through it"));
}  // namespace

bool Trigger::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
