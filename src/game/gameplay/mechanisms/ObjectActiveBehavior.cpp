#include "game/gameplay/mechanisms/ObjectActiveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"

TRAPWISE_REGISTER_COMPONENT(ObjectActiveBehavior)

bool ObjectActiveBehavior::Deserialize(engine::FieldReader& reader) {
    return reader.Read("active", active);
}
