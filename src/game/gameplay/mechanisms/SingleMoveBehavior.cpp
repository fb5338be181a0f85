#include "game/gameplay/mechanisms/SingleMoveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/tween/TransformTweens.h"

TRAPWISE_REGISTER_COMPONENT(SingleMoveBehavior)

void SingleMoveBehavior::Trigger() {
    _sequence = engine::Sequence::Create(world());
    _sequence.Append(
        engine::DOMove(transform(), targetPosition, time).SetEase(engine::Ease::Linear));
}

bool SingleMoveBehavior::Deserialize(engine::FieldReader& reader) {
    return reader.Read("targetPosition", targetPosition) && reader.Read("time", time);
}
