/*
 * Turns one layer mask field into bits, whichever form the JSON holds. An integer is taken as the
 * bits themselves; a text is cut at its commas and a list is walked item by item, with AddLayer
 * adding each name's bit to a running mask. The caller's value is written only after the whole
 * field has been read, so a failure leaves it as it was.
 */
#include "game/gameplay/LayerMaskField.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonNumber.h"
#include "engine/physics/LayerMask.h"

namespace {

bool AddLayer(engine::FieldReader& reader, std::string_view field, std::string name,
              uint32_t& mask) {
    size_t b = name.find_first_not_of(' ');
    size_t e = name.find_last_not_of(' ');
    // A blank name, as between the commas of "Ground,,Default", adds no bit and is no error.
    if (b == std::string::npos) return true;
    name = name.substr(b, e - b + 1);
    int layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) return reader.Fail(field, "no layer is named '" + name + "'");
    mask |= engine::LayerMask::Bit(layer);
    return true;
}

}  // namespace

bool ReadLayerMask(engine::FieldReader& reader, std::string_view field, uint32_t& out) {
    const nlohmann::json* v = reader.Raw(field);
    if (!v) return true;
    uint32_t mask = 0;
    if (v->is_number_integer()) {
        // -1 is every layer, as the editor writes it.
        double bits = 0;
        if (std::string why = engine::JsonNumber::Read(*v, bits, INT32_MIN, UINT32_MAX);
            !why.empty())
            return reader.Fail(field, why);
        // Goes through int64_t because casting a negative double straight to an unsigned type is
        // undefined; -1 becomes 0xFFFFFFFF.
        out = uint32_t(int64_t(bits));
        return true;
    }
    if (v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        size_t start = 0;
        // The last name has no comma after it, so start ends one past the size: "Ground,Default"
        // gives 0, 7, then 15 against a size of 14.
        while (start <= text.size()) {
            size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            if (!AddLayer(reader, field, text.substr(start, comma - start), mask)) return false;
            start = comma + 1;
        }
    } else if (v->is_array()) {
        for (const auto& item : *v) {
            if (!item.is_string()) return reader.Fail(field, "expected layer names");
            if (!AddLayer(reader, field, item.get<std::string>(), mask)) return false;
        }
    } else {
        return reader.Fail(field, "expected a layer mask: bits, or layer names");
    }
    out = mask;
    return true;
}
