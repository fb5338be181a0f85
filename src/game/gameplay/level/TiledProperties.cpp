/*
 * Converts the typed property list of a Tiled map, layer or object into one plain JSON object.
 * Convert walks the list, Value checks and converts a single property by its Tiled type, and
 * object references named with a trailing number are gathered into lists at the end. A bad
 * property is reported and left out while the rest are still converted, so the result says false
 * but out holds what worked.
 */
#include "game/gameplay/level/TiledProperties.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonNumber.h"
#include "engine/log/Log.h"
#include "game/gameplay/level/TiledMapReader.h"

using nlohmann::json;

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// "a, b,,c" gives ["a", "b", "c"]: pieces are trimmed and empty ones dropped. The last piece sets
// start past the end of the text, which ends the loop.
json SplitTags(const std::string& text) {
    json list = json::array();
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string tag = Trim(text.substr(start, comma - start));
        if (!tag.empty()) list.push_back(tag);
        start = comma + 1;
    }
    return list;
}

}  // namespace

// Tiled puts alpha first and the result has it last: "#80ff0000" becomes "#ff000080". Any other
// form gives null.
json TiledProperties::ConvertColor(const std::string& c) {
    if (c.size() == 7 && c[0] == '#') return c;
    if (c.size() == 9 && c[0] == '#') return "#" + c.substr(3) + c.substr(1, 2);
    return nullptr;
}

// "target12" gives {"target", 12}. The pair {"", 0} means the name is not numbered.
std::pair<std::string, int> TiledProperties::SplitNumbered(const std::string& name) {
    size_t end = name.size(), i = end;
    while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
    // Refuses names without digits or made of digits only, and numbers with a leading zero, so
    // "a01" and "a1" cannot both mean 1. The limit of six digits keeps stoi within the range of
    // int.
    if (i == end || i == 0 || end - i > 6 || name[i] == '0') return {"", 0};
    return {name.substr(0, i), std::stoi(name.substr(i))};
}

// list says that the property is an item of a numbered list, where an unset reference is an error
// and not null.
bool TiledProperties::Value(const json& prop, const std::string& name, bool list,
                            const std::string& label, json& out) {
    std::string type = prop.value("type", "string");
    // The value itself, not a copy: a map holds thousands of them.
    static const json kAbsent;
    // A missing value reads as null, which fails the type checks below; for a known class it gives
    // the plain defaults.
    auto found = prop.find("value");
    const json& v = found != prop.end() ? *found : kAbsent;
    auto wrong = [&](const std::string& expected) {
        problems_.Add(label, name, "a " + type + " property needs " + expected);
        return false;
    };
    if (type == "string") {
        if (!v.is_string()) return wrong("text");
        out = name == "tags" ? SplitTags(v.get<std::string>()) : v;
    } else if (type == "int") {
        if (!v.is_number_integer()) return wrong("a whole number");
        out = v;  // the component's reader checks its range
    } else if (type == "float") {
        if (!v.is_number()) return wrong("a number");
        out = v;
    } else if (type == "bool") {
        if (!v.is_boolean()) return wrong("true or false");
        out = v;
    } else if (type == "color") {
        if (!v.is_string()) return wrong("a colour \"#aarrggbb\"");
        out = ConvertColor(v.get<std::string>());
        // An empty text is a colour left unset in Tiled, so it stays null without a problem.
        if (out.is_null() && !v.get<std::string>().empty()) return wrong("a colour \"#aarrggbb\"");
    } else if (type == "file") {
        if (!v.is_string()) return wrong("a file");
        const std::string& path = v.get_ref<const std::string&>();
        if (path.empty()) {
            out = "";
            return true;
        }
        // Many objects name one picture: its resource is worked out once.
        auto known = files_.find(path);
        if (known == files_.end()) {
            std::string resource = TiledMapReader::Relative(folder_, path);
            if (!resource.empty()) resource = TiledMapReader::StripExtension(resource);
            known = files_.emplace(path, std::move(resource)).first;
        }
        // An empty resource marks a path outside the assets. It is remembered as well, so each
        // property naming it is reported without working it out again.
        if (known->second.empty()) {
            problems_.Add(label, name, "the file '" + path + "' lies outside the assets folder");
            return false;
        }
        out = known->second;
    } else if (type == "object") {
        int id = 0;
        if (!v.is_number_integer() || !engine::JsonNumber::Read(v, id).empty())
            return wrong("an object");
        // Tiled writes 0 for a reference that points at no object.
        if (id == 0) {
            if (list) {
                problems_.Add(label, name, "is not set (pick an object or delete the property)");
                return false;
            }
            out = nullptr;
            return true;
        }
        std::string what;
        // A null result means the reference was refused, and what then holds the reason.
        out = ref_(id, list, what);
        if (out.is_null()) {
            problems_.Add(label, name, what);
            return false;
        }
    } else if (type == "class") {
        std::string cls = prop.value("propertytype", "");
        if (cls.empty() && v.is_object()) {
            // Tiled saves a class without its type when the project was not
            // open (its command line export does); keep the members given.
            engine::Log::Warning(problems_.file() + ": " + label + ": property '" + name +
                                 "': saved without its class; members left out keep the "
                                 "component's own values");
            out = v;
            return true;
        }
        if (!project_.Merge(cls, v, out)) {
            problems_.Add(
                label, name,
                "the class '" + cls + "' is not defined in " + TiledProject::kDefaultFile);
            return false;
        }
    } else {
        problems_.Add(label, name, "unknown property type '" + type + "'");
        return false;
    }
    return true;
}

bool TiledProperties::Convert(const json* properties, const std::string& label, json& out) {
    out = json::object();
    if (!properties) return true;
    bool ok = true;
    // base name -> number -> reference, for the numbered lists
    std::map<std::string, std::map<int, json>> lists;
    for (const json& prop : *properties) {
        if (!prop.is_object()) continue;
        auto found = prop.find("name");
        if (found == prop.end() || !found->is_string()) continue;
        const std::string& name = found->get_ref<const std::string&>();
        auto [base, number] = SplitNumbered(name);
        // The trailing number matters only for object references: an int named "speed2" stays an
        // ordinary property.
        bool numbered = number > 0 && prop.value("type", "") == "object";
        json value;
        if (!Value(prop, name, numbered, label, value)) {
            ok = false;
            continue;
        }
        if (numbered)
            lists[base][number] = std::move(value);
        else
            out[name] = std::move(value);
    }
    for (auto& [base, items] : lists) {
        json list = json::array();
        int expected = 1;
        // The map yields the numbers in rising order, so counting along finds the first gap: with
        // 1, 2 and 4, number 3 is reported and the list keeps the first two.
        for (auto& [number, ref] : items) {
            if (number != expected) {
                problems_.Add(label, base + std::to_string(expected),
                              "is missing; numbered references run " + base + "1, " + base +
                                  "2, ... without gaps");
                ok = false;
                break;
            }
            list.push_back(std::move(ref));
            ++expected;
        }
        out[ListField(base)] = std::move(list);
    }
    return ok;
}
