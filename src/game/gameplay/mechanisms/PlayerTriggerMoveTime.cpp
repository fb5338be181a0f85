/*
 * Runs a pressure plate that moves an object while the character stands on it and fires a
 * behaviour list after a long enough stay. Start builds one paused sequence, which the enter and
 * exit callbacks play forwards and backwards. Entering also stamps the time that Update measures
 * the stay from. Once _trigger is set, all three ignore further events, so the plate stays down
 * and the move is not reversed.
 */
#include "game/gameplay/mechanisms/PlayerTriggerMoveTime.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/gameplay/Tags.h"
#include "game/gameplay/level/LevelClass.h"
#include "game/gameplay/mechanisms/StateLook.h"

TRAPWISE_REGISTER_COMPONENT(PlayerTriggerMoveTime)

void PlayerTriggerMoveTime::Start() {
    _sequence = engine::Sequence::Create(world());
    // With no object to move the sequence stays empty, but the look, the timing and the list still
    // work.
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
    // Stamped afresh on each entry, so short stays do not add up.
    _triggerPlayerTime = world().time().time();
}

void PlayerTriggerMoveTime::OnTriggerExit2D(engine::Collider2D& other) {
    if (_trigger || !other.gameObject()->CompareTag(Tags::Player)) return;
    ShowLook(downState, upState, false);
    _sequence.PlayBackwards();
    // Stops the check in Update: leaving early cancels the firing until the next entry.
    _triggerEnter = false;
}

void PlayerTriggerMoveTime::Update() {
    // The stay alone decides, not the move: with moveTime 3 and triggerBehaviorTime 1 the list
    // fires while the object is still on its way. The comparison is strict, so after an entry at
    // 10.0 a frame at exactly 11.0 does not fire yet.
    if (_trigger || !_triggerEnter) return;
    // Scaled time: a paused game does not count towards the stay.
    if (float(world().time().time() - _triggerPlayerTime) > float(triggerBehaviorTime)) {
        // Set before firing, so anything a behaviour sets off that comes back here finds the plate
        // already done.
        _trigger = true;
        FireBehaviors(behaviorList);
    }
}

void PlayerTriggerMoveTime::OnDestroy() {
    _sequence.Kill();
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("PlayerTriggerMoveTime", "#ffe07020",
               "a trigger area: while the character stays in it long enough, moves an object, then "
               "fires its behaviours")
        .List("behavior", &PlayerTriggerMoveTime::behaviorList, "the behaviours it fires")
        .States(&PlayerTriggerMoveTime::downState, &PlayerTriggerMoveTime::upState)
        .Object("moveTransform", &PlayerTriggerMoveTime::moveTransform, "the object it moves")
        .Field("targetPosition", &PlayerTriggerMoveTime::targetPosition,
               {{"x", 0}, {"y", 0}, {"z", 0}},
               "where that object goes: a world position (not an offset), or a point object")
        .Field("moveTime", &PlayerTriggerMoveTime::moveTime, 1, "seconds the move takes")
        .Field("triggerBehaviorTime", &PlayerTriggerMoveTime::triggerBehaviorTime, 1,
               "seconds the character must stay")
        .Setting("isTrigger", "bool", true, "shapes pass through it"));
}  // namespace

bool PlayerTriggerMoveTime::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
