#include "game/gameplay/mechanisms/StartTriggerBehaviors.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"

TRAPWISE_REGISTER_COMPONENT(StartTriggerBehaviors)

bool StartTriggerBehaviors::Deserialize(engine::FieldReader& reader) {
    return ReadBehaviorList(reader, "behaviorList", behaviorList);
}
