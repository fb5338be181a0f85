#include "game/gameplay/mechanisms/SetJumpActiveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/core/EventManager.h"

TRAPWISE_REGISTER_COMPONENT(SetJumpActiveBehavior)

void SetJumpActiveBehavior::Trigger() {
    if (auto* events = EventManager::Instance())
        events->Send(GameEventType::SetJumpActive, ObjectArray{active});
}

bool SetJumpActiveBehavior::Deserialize(engine::FieldReader& reader) {
    return reader.Read("active", active);
}
