#include "game/gameplay/mechanisms/OtherPlayerMoveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/scene/World.h"
#include "game/gameplay/PlayerController.h"

TRAPWISE_REGISTER_COMPONENT(OtherPlayerMoveBehavior)

void OtherPlayerMoveBehavior::Start() {
    _playerController = gameObject()->GetComponent<PlayerController>();
}

void OtherPlayerMoveBehavior::FixedUpdate() {
    if (world().time().timeScale() == 0) return;
    if (auto* controller = _playerController.get()) controller->OnInputMove(move);
}

bool OtherPlayerMoveBehavior::Deserialize(engine::FieldReader& reader) {
    return reader.Read("move", move);
}
