#include "game/gameplay/mechanisms/LoopMoveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/tween/TransformTweens.h"

TRAPWISE_REGISTER_COMPONENT(LoopMoveBehavior)

void LoopMoveBehavior::Trigger() {
    _sequence = engine::Sequence::Create(world());
    engine::Vec3 home = transform().position();
    _sequence
        .Append(engine::DOMove(transform(), targetPosition, time).SetEase(engine::Ease::Linear))
        .Append(engine::DOMove(transform(), home, time).SetEase(engine::Ease::Linear))
        .SetLoops(-1, engine::LoopType::Restart);
}

bool LoopMoveBehavior::Deserialize(engine::FieldReader& reader) {
    return reader.Read("targetPosition", targetPosition) && reader.Read("time", time);
}
