#pragma once
#include <string_view>

#include "engine/assets/FieldReader.h"
#include "engine/scene/Object.h"

// Reads a component reference of a prefab into a weak reference, so a
// widget whose part was destroyed sees null instead of a dangling pointer.
template <class T>
bool ReadRef(engine::FieldReader& reader, std::string_view field, engine::Ref<T>& out) {
    T* raw = out.get();
    if (!reader.ReadComponent(field, raw)) return false;
    out = raw;
    return true;
}
