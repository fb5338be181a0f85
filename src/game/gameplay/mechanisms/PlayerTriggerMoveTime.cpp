#include "game/gameplay/mechanisms/PlayerTriggerMoveTime.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/gameplay/Tags.h"
#include "game/gameplay/mechanisms/StateLook.h"

TRAPWISE_REGISTER_COMPONENT(PlayerTriggerMoveTime)

void PlayerTriggerMoveTime::Start() {
    _sequence = engine::Sequence::Create(world());
    if (auto* moving = moveTransform.get())
        _sequence.Append(engine::DOMove(moving->transform(), targetPosition, moveTime)
                             .SetEase(engine::Ease::Linear));
    // Kept after it completes: the plate plays it back and forth.
    _sequence.SetAutoKill(false).Pause();
}

void PlayerTriggerMoveTime::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_trigger || !other.gameObject()->CompareTag(Tags::Player)) return;
    ShowLook(downState, upState, true);
    _sequence.PlayForward();
    _triggerEnter = true;
    _triggerPlayerTime = world().time().time();
}

void PlayerTriggerMoveTime::OnTriggerExit2D(engine::Collider2D& other) {
    if (_trigger || !other.gameObject()->CompareTag(Tags::Player)) return;
    ShowLook(downState, upState, false);
    _sequence.PlayBackwards();
    _triggerEnter = false;
}

void PlayerTriggerMoveTime::Update() {
    if (_trigger || !_triggerEnter) return;
    // Scaled time: a paused game does not count towards the stay.
    if (float(world().time().time() - _triggerPlayerTime) > float(triggerBehaviorTime)) {
        _trigger = true;
        FireBehaviors(behaviorList);
    }
}

void PlayerTriggerMoveTime::OnDestroy() {
    _sequence.Kill();
}

bool PlayerTriggerMoveTime::Deserialize(engine::FieldReader& reader) {
    return ReadBehaviorList(reader, "behaviorList", behaviorList) &&
           reader.Read("downState", downState) && reader.Read("upState", upState) &&
           reader.Read("moveTransform", moveTransform) &&
           reader.Read("targetPosition", targetPosition) && reader.Read("moveTime", moveTime) &&
           reader.Read("triggerBehaviorTime", triggerBehaviorTime);
}
