/*
 * Registers a behaviour that puts its object into the active state loaded by Deserialize; the
 * state is assigned, not toggled, so firing it twice asks for the same result.
 */
#include "game/gameplay/mechanisms/ObjectActiveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(ObjectActiveBehavior)

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("ObjectActiveBehavior", "#ff40c0c0",
               "a behaviour: shows or hides its own object (not the one that fired it)")
        .Field("active", &ObjectActiveBehavior::active, false, "shown (true) or hidden"));
}  // namespace

bool ObjectActiveBehavior::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
