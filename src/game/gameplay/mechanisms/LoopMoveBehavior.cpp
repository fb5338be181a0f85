/*
 * Sends its own object to targetPosition and back in an endless tween sequence, started by Trigger
 * and killed by OnDestroy. Both targetPosition and time must be set before Trigger, which hands
 * them to the tweens as it builds them.
 */
#include "game/gameplay/mechanisms/LoopMoveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/tween/TransformTweens.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(LoopMoveBehavior)

void LoopMoveBehavior::Trigger() {
    _sequence = engine::Sequence::Create(world());
    // Read when fired, not at load, so the return leg ends where the object stood at that moment;
    // with time 2 a full round takes 4 seconds.
    engine::Vec3 home = transform().position();
    _sequence
        .Append(engine::DOMove(transform(), targetPosition, time).SetEase(engine::Ease::Linear))
        .Append(engine::DOMove(transform(), home, time).SetEase(engine::Ease::Linear))
        .SetLoops(-1, engine::LoopType::Restart);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("LoopMoveBehavior", "#ff40c0c0",
               "a behaviour: moves its own object to a place and back, for ever")
        .Field("targetPosition", &LoopMoveBehavior::targetPosition, {{"x", 0}, {"y", 0}, {"z", 0}},
               "the far end: a world position (not an offset), or a point object")
        .Field("time", &LoopMoveBehavior::time, 1, "seconds per leg"));
}  // namespace

bool LoopMoveBehavior::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
