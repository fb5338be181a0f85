#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// A quicker reader of the plain JSON that maps and tilesets are made of: big
// maps spend most of their load time in the JSON library's own lexer. It
// builds the same value the library would, and gives up (returns false,
// out unspecified) on anything it does not take for certain: a document
// that is not valid JSON, non-ASCII text, \u escapes, numbers out of range,
// very deep nesting. The caller then lets the library read the text, which
// also words any error as it always has.
bool ReadJsonQuick(std::string_view text, nlohmann::json& out);

}  // namespace engine
