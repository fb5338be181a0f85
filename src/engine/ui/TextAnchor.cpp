/*
 * Reads an alignment field through the reader's ReadEnum, handing it a table that pairs each
 * spelling with its enumerator.
 */
#include "engine/ui/TextAnchor.h"

#include "engine/assets/FieldReader.h"

namespace engine {

bool ReadTextAnchor(FieldReader& reader, std::string_view field, TextAnchor& out) {
    using A = TextAnchor;
    // An enumerator added to TextAnchor needs a row here too, or it cannot be read by name.
    return reader.ReadEnum(field, out,
                           {{"UpperLeft", A::UpperLeft},
                            {"UpperCenter", A::UpperCenter},
                            {"UpperRight", A::UpperRight},
                            {"MiddleLeft", A::MiddleLeft},
                            {"MiddleCenter", A::MiddleCenter},
                            {"MiddleRight", A::MiddleRight},
                            {"LowerLeft", A::LowerLeft},
                            {"LowerCenter", A::LowerCenter},
                            {"LowerRight", A::LowerRight}});
}

}  // namespace engine
