/*
 * Counts solid contacts by objects tagged Player and fires the behaviour list on the one whose
 * number equals triggerBehaviorNum. OnCollisionEnter2D does both the counting and the firing, with
 * values that Deserialize supplies.
 */
#include "game/gameplay/mechanisms/PlayerCollision.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collision2D.h"
#include "game/gameplay/Tags.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(PlayerCollision)

void PlayerCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    // Other objects return before the count: with a threshold of 2, a crate landing between two
    // player contacts changes nothing and the second player contact still fires.
    if (!other || !other->CompareTag(Tags::Player)) return;
    // The count runs past the threshold, so the list fires at most once.
    if (++_triggerPlayerNum == triggerBehaviorNum) FireBehaviors(behaviorList);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("PlayerCollision", "#ffe07020",
               "fires its behaviours when the character touches its solid shape")
        .List("behavior", &PlayerCollision::behaviorList, "the behaviours it fires")
        .Field("triggerBehaviorNum", &PlayerCollision::triggerBehaviorNum, 1,
               "on which contact: 1 the first, 2 the second, ..."));
}  // namespace

bool PlayerCollision::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
