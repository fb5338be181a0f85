#pragma once
#include <cstdint>
#include <string_view>

namespace engine {
class FieldReader;
}

// A layer mask field: an integer of layer bits, a list of layer names, or
// one text of names separated by commas ("Ground,Default") as a map
// property carries it. Leaves out untouched when the field is absent.
bool ReadLayerMask(engine::FieldReader& reader, std::string_view field, uint32_t& out);
