#include "game/gameplay/mechanisms/PlayerCollision.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collision2D.h"
#include "game/gameplay/Tags.h"

TRAPWISE_REGISTER_COMPONENT(PlayerCollision)

void PlayerCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag(Tags::Player)) return;
    // The count runs past the threshold, so the list fires at most once.
    if (++_triggerPlayerNum == triggerBehaviorNum) FireBehaviors(behaviorList);
}

bool PlayerCollision::Deserialize(engine::FieldReader& reader) {
    return ReadBehaviorList(reader, "behaviorList", behaviorList) &&
           reader.Read("triggerBehaviorNum", triggerBehaviorNum);
}
