/*
 * Decides whether a tag passes a filter and reads such filters from level data.
 */
#include "game/gameplay/mechanisms/TagFilter.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/assets/FieldReader.h"

// The comparison is exact, including case.
bool TagQualifies(const std::vector<std::string>& tags, const std::string& tag) {
    return tags.empty() || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool ReadTags(engine::FieldReader& reader, std::string_view field, std::vector<std::string>& out) {
    const nlohmann::json* v = reader.Raw(field);
    if (!v) return true;
    // Values other than text go to the reader's own list conversion.
    if (!v->is_string()) return reader.Read(field, out);
    const std::string& text = v->get_ref<const std::string&>();
    std::vector<std::string> tags;
    size_t start = 0;
    // For "Player, Box," the pieces are "Player", " Box" and "", which gives two tags. The last
    // piece sets start to size + 1, ending the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string piece = text.substr(start, comma - start);
        size_t b = piece.find_first_not_of(' '), e = piece.find_last_not_of(' ');
        // Pieces that are empty or all spaces add no tag.
        if (b != std::string::npos) tags.push_back(piece.substr(b, e - b + 1));
        start = comma + 1;
    }
    out = std::move(tags);
    return true;
}
