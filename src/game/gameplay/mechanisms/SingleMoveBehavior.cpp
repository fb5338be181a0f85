/*
 * When fired, runs a one-step tween sequence that carries its own object to the loaded target. The
 * sequence is a member so that OnDestroy can kill it, which stops the tween from outliving the
 * object it moves.
 */
#include "game/gameplay/mechanisms/SingleMoveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/tween/TransformTweens.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(SingleMoveBehavior)

void SingleMoveBehavior::Trigger() {
    _sequence = engine::Sequence::Create(world());
    // Linear ease keeps the speed constant: from x = 0 to x = 4 with time 2, the object is at x =
    // 2 after one second.
    _sequence.Append(
        engine::DOMove(transform(), targetPosition, time).SetEase(engine::Ease::Linear));
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("SingleMoveBehavior", "#ff40c0c0",
               "a behaviour: moves its own object once, in a straight line")
        .Field("targetPosition", &SingleMoveBehavior::targetPosition,
               {{"x", 0}, {"y", 0}, {"z", 0}},
               "where it goes: a world position (not an offset), or a point object")
        .Field("time", &SingleMoveBehavior::time, 1, "seconds the move takes"));
}  // namespace

bool SingleMoveBehavior::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
