/*
 * Loads the list of behaviours that Start hands to FireBehaviors, so Deserialize has to fill it
 * before Start runs; a list filled later is not fired from here.
 */
#include "game/gameplay/mechanisms/StartTriggerBehaviors.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(StartTriggerBehaviors)

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("StartTriggerBehaviors", "#ff40c040", "fires its behaviours when the level starts")
        .List("behavior", &StartTriggerBehaviors::behaviorList, "the behaviours it fires"));
}  // namespace

bool StartTriggerBehaviors::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
