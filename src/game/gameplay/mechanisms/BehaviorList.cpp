#include "game/gameplay/mechanisms/BehaviorList.h"

#include "engine/assets/FieldReader.h"

bool ReadBehaviorList(engine::FieldReader& reader, std::string_view field, BehaviorList& out) {
    std::vector<BaseBehavior*> raw;
    if (!reader.ReadComponents(field, raw)) return false;
    if (!reader.Raw(field)) return true;
    out.assign(raw.begin(), raw.end());
    return true;
}

void FireBehaviors(const BehaviorList& list) {
    // A copy: a behaviour may change the scene, never this list, but the
    // owner could be destroyed under us.
    BehaviorList copy = list;
    for (auto& b : copy)
        if (BaseBehavior* behavior = b.get()) behavior->Trigger();
}
