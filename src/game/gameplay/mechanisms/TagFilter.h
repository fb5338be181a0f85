#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FieldReader;
}

// A trigger's tag list: empty lets every shape in, otherwise only the tags
// listed.
bool TagQualifies(const std::vector<std::string>& tags, const std::string& tag);

// A list of tags, or one text of tags separated by commas as a map property
// carries it ("" is the empty list). Leaves out untouched when absent.
bool ReadTags(engine::FieldReader& reader, std::string_view field, std::vector<std::string>& out);
