/*
 * Drives a character by feeding the constant move to the PlayerController on the same object.
 * Start finds the controller once and FixedUpdate passes the value on; Trigger is not overridden,
 * so being fired from a behaviour list does nothing.
 */
#include "game/gameplay/mechanisms/OtherPlayerMoveBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/scene/World.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(OtherPlayerMoveBehavior)

void OtherPlayerMoveBehavior::Start() {
    _playerController = gameObject()->GetComponent<PlayerController>();
}

void OtherPlayerMoveBehavior::FixedUpdate() {
    if (world().time().timeScale() == 0) return;
    // With no PlayerController on the object the reference is empty and the step does nothing.
    if (auto* controller = _playerController.get()) controller->OnInputMove(move);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("OtherPlayerMoveBehavior", "#ffc04080",
               "runs a second character (a rival, class `PlayerController, "
               "OtherPlayerMoveBehavior`, tag `OtherPlayer`) on its own")
        .Field("move", &OtherPlayerMoveBehavior::move, 1, "its run: 1 right, -1 left"));
}  // namespace

bool OtherPlayerMoveBehavior::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
