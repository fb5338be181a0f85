/*
 * Loads the flag that Start passes to SetActive on its own object, so Deserialize must run before
 * Start; otherwise the member's initial false would hide the object.
 */
#include "game/gameplay/mechanisms/StartSetObjectActive.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(StartSetObjectActive)

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("StartSetObjectActive", "#ff40c040",
               "shows or hides its own object when the level starts")
        .Field("active", &StartSetObjectActive::active, true, "shown (true) or hidden"));
}  // namespace

bool StartSetObjectActive::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
