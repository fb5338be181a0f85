#include "game/gameplay/mechanisms/StartSetObjectActive.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"

TRAPWISE_REGISTER_COMPONENT(StartSetObjectActive)

bool StartSetObjectActive::Deserialize(engine::FieldReader& reader) {
    return reader.Read("active", active);
}
