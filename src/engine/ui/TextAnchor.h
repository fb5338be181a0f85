#pragma once
#include <string_view>

namespace engine {

class FieldReader;

// Where content sits in its rectangle: one of nine spots, row by row from
// the upper left. Text lines and a grid's cells share it.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 1 centre, 2 right.
inline int AnchorColumn(TextAnchor a) {
    return int(a) % 3;
}
// 0 upper, 1 middle, 2 lower.
inline int AnchorRow(TextAnchor a) {
    return int(a) / 3;
}

// Reads field as one of the nine names or its number; absent keeps out.
bool ReadTextAnchor(FieldReader& reader, std::string_view field, TextAnchor& out);

}  // namespace engine
