#include "game/gameplay/mechanisms/Trigger.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/mechanisms/TagFilter.h"

TRAPWISE_REGISTER_COMPONENT(Trigger)

void Trigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (_trigger || !TagQualifies(tags, other.gameObject()->tag())) return;
    ShowLook(downState, upState, true);
    if (++_triggerPlayerNum == triggerBehaviorNum) {
        _trigger = true;
        FireBehaviors(behaviorList);
    }
}

void Trigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (_trigger || !TagQualifies(tags, other.gameObject()->tag())) return;
    ShowLook(downState, upState, false);
}

bool Trigger::Deserialize(engine::FieldReader& reader) {
    return ReadBehaviorList(reader, "behaviorList", behaviorList) &&
           ReadTags(reader, "tags", tags) && reader.Read("downState", downState) &&
           reader.Read("upState", upState) && reader.Read("triggerBehaviorNum", triggerBehaviorNum);
}
