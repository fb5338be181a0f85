#include "game/gameplay/mechanisms/SetMoveRightActiveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/core/EventManager.h"

TRAPWISE_REGISTER_COMPONENT(SetMoveRightActiveBehavior)

void SetMoveRightActiveBehavior::Trigger() {
    if (auto* events = EventManager::Instance())
        events->Send(GameEventType::SetMoveRightActive, ObjectArray{active});
}

bool SetMoveRightActiveBehavior::Deserialize(engine::FieldReader& reader) {
    return reader.Read("active", active);
}
