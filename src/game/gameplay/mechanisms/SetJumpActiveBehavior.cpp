/*
 * Turns a fired behaviour into a SetJumpActive event whose one argument is the flag filled in by
 * Deserialize. The behaviour touches no control itself; the effect belongs to whatever handles the
 * event.
 */
#include "game/gameplay/mechanisms/SetJumpActiveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/core/EventManager.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(SetJumpActiveBehavior)

void SetJumpActiveBehavior::Trigger() {
    // With no event manager the trigger is dropped, not kept for later.
    if (auto* events = EventManager::Instance())
        events->Send(GameEventType::SetJumpActive, ObjectArray{active});
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("SetJumpActiveBehavior", "#ff40c0c0",
               "a behaviour: allows or forbids the character to jump")
        .Field("active", &SetJumpActiveBehavior::active, false, "jumping allowed (true) or not"));
}  // namespace

bool SetJumpActiveBehavior::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
