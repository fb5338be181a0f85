#include "game/gameplay/mechanisms/TriggerStay.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/mechanisms/TagFilter.h"

TRAPWISE_REGISTER_COMPONENT(TriggerStay)

void TriggerStay::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!TagQualifies(tags, other.gameObject()->tag())) return;
    ShowLook(downState, upState, true);
    FireBehaviors(enterBehaviorList);
}

void TriggerStay::OnTriggerExit2D(engine::Collider2D& other) {
    if (!TagQualifies(tags, other.gameObject()->tag())) return;
    ShowLook(downState, upState, false);
    FireBehaviors(exitBehaviorList);
}

bool TriggerStay::Deserialize(engine::FieldReader& reader) {
    return ReadBehaviorList(reader, "enterBehaviorList", enterBehaviorList) &&
           ReadBehaviorList(reader, "exitBehaviorList", exitBehaviorList) &&
           ReadTags(reader, "tags", tags) && reader.Read("downState", downState) &&
           reader.Read("upState", upState);
}
