/*
 * Turns a fired behaviour into a SetMoveLeftActive event that carries the flag read from the level
 * data. No result comes back, so the behaviour cannot tell whether anything reacted.
 */
#include "game/gameplay/mechanisms/SetMoveLeftActiveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/core/EventManager.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(SetMoveLeftActiveBehavior)

void SetMoveLeftActiveBehavior::Trigger() {
    // The manager is fetched on each trigger, not cached; when it is absent nothing is sent.
    if (auto* events = EventManager::Instance())
        events->Send(GameEventType::SetMoveLeftActive, ObjectArray{active});
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("SetMoveLeftActiveBehavior", "#ff40c0c0",
               "a behaviour: allows or forbids running left")
        .Field("active", &SetMoveLeftActiveBehavior::active, false, "allowed (true) or not"));
}  // namespace

bool SetMoveLeftActiveBehavior::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
