/*
 * Turns a fired behaviour into a SetMoveRightActive event that carries the flag read from the
 * level data. Firing it again repeats the same value; it sets a state and does not toggle.
 */
#include "game/gameplay/mechanisms/SetMoveRightActiveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/core/EventManager.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(SetMoveRightActiveBehavior)

void SetMoveRightActiveBehavior::Trigger() {
    // A missing event manager makes the trigger a no-op.
    if (auto* events = EventManager::Instance())
        events->Send(GameEventType::SetMoveRightActive, ObjectArray{active});
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("SetMoveRightActiveBehavior", "#ff40c0c0",
               "a behaviour: allows or forbids running right")
        .Field("active", &SetMoveRightActiveBehavior::active, false, "allowed (true) or not"));
}  // namespace

bool SetMoveRightActiveBehavior::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
