#include "game/gameplay/mechanisms/SetMoveLeftActiveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/core/EventManager.h"

TRAPWISE_REGISTER_COMPONENT(SetMoveLeftActiveBehavior)

void SetMoveLeftActiveBehavior::Trigger() {
    if (auto* events = EventManager::Instance())
        events->Send(GameEventType::SetMoveLeftActive, ObjectArray{active});
}

bool SetMoveLeftActiveBehavior::Deserialize(engine::FieldReader& reader) {
    return reader.Read("active", active);
}
