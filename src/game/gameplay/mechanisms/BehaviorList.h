#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "game/gameplay/mechanisms/BaseBehavior.h"

namespace engine {
class FieldReader;
}

// An ordered list of behaviours. Entries whose object is gone are skipped.
using BehaviorList = std::vector<engine::Ref<BaseBehavior>>;

// Reads a list of component references (see FieldReader::ReadComponents).
bool ReadBehaviorList(engine::FieldReader& reader, std::string_view field, BehaviorList& out);
// Calls Trigger() on every entry, in list order.
void FireBehaviors(const BehaviorList& list);
