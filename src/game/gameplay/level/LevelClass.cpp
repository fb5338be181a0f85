/*
 * Keeps the declared level classes in one registry by name and turns them into what the game and
 * Tiled need. Register fills the registry; ApplyDefaults completes the objects of a loaded map,
 * and Read hands each declared field to its component. A map completed before a class is
 * registered gets none of that class's defaults. The defaults and the Tiled object types both go
 * through TiledProperty, so they are written in one form.
 */
#include "game/gameplay/level/LevelClass.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "game/gameplay/level/LevelProblems.h"
#include "game/gameplay/level/TiledMap.h"

using nlohmann::json;

namespace {

// Built on the first call, so a class registered while another file's globals are being set up
// finds the map ready. Its order by name is the order All and the generated texts follow.
std::map<std::string, std::unique_ptr<LevelClass>>& Registry() {
    static std::map<std::string, std::unique_ptr<LevelClass>> classes;
    return classes;
}

// A text member of a property, "" when absent or not a text: maps are data.
std::string Text(const json& prop, const char* key) {
    auto it = prop.is_object() ? prop.find(key) : prop.end();
    return it != prop.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsClassType(const std::string& type) {
    return type == "Vec2" || type == "Vec3";
}

// An unset reference or an empty text: Tiled shows it, nothing is meant.
bool Unset(const LevelProperty& p) {
    return (p.type == "object" && p.value == 0) || (p.value.is_string() && p.value == "");
}

bool Empty(const json& prop) {
    const json& v = prop.contains("value") ? prop["value"] : json();
    return v.is_null() || v == "" || (Text(prop, "type") == "object" && v == 0);
}

// The first match wins. The pointer goes into props, so it is good only until props grows.
const json* FindProperty(const json& props, const std::string& name) {
    for (const json& p : props)
        if (Text(p, "name") == name) return &p;
    return nullptr;
}

// The default as the guide prints it after the type, with its own leading space: x 1 and y 2 give
// " (1, 2)", and a text comes in backquotes.
std::string Shown(const LevelProperty& p) {
    if (p.type == "object") return "";
    if (p.type == "Vec2" || p.type == "Vec3") {
        std::string out = "(";
        for (const char* m : {"x", "y", "z"}) {
            if (!p.value.contains(m)) continue;
            if (out.size() > 1) out += ", ";
            out += p.value[m].dump();
        }
        return " " + out + ")";
    }
    if (p.value.is_string())
        return p.value == "" ? std::string(" \"\"") : " `" + p.value.get<std::string>() + "`";
    return " " + p.value.dump();
}

// Tiled's command line saves a class-typed property without its type when no
// project is open. A property the classes declare has its type known: put it
// back, so the members left out take the class's defaults as in Tiled.
bool TypeUntypedClass(json& prop, const std::vector<std::string>& classes) {
    if (Text(prop, "type") != "class" || !Text(prop, "propertytype").empty()) return false;
    const std::string name = Text(prop, "name");
    // The well-known properties of every object that take a class.
    if (name == "offset") {
        prop["propertytype"] = "Vec2";
        return true;
    }
    // The map may write the property plainly or with the class in front, so both spellings are
    // tried; the first class that declares it as a vector decides.
    for (const std::string& cls : classes) {
        const LevelClass* c = LevelClass::Find(cls);
        if (!c) continue;
        for (const LevelProperty& p : c->properties())
            if ((p.name == name || cls + "." + p.name == name) && IsClassType(p.type)) {
                prop["propertytype"] = p.type;
                return true;
            }
    }
    return false;
}

// Whether ApplyDefaults may change the object's properties: one of its
// classes is declared, or a property is a class saved without its type.
bool NeedsDefaults(const TiledObject& o) {
    for (const std::string& name : o.classes)
        if (LevelClass::Find(name)) return true;
    if (!o.properties || !o.properties->is_array()) return false;
    for (const json& prop : *o.properties)
        if (Text(prop, "type") == "class" && Text(prop, "propertytype").empty()) return true;
    return false;
}

}  // namespace

bool LevelClass::Read(engine::FieldReader& reader, engine::Component& component) const {
    // A setting has no read and is passed over; the first field that fails ends the reading, and
    // the later ones are not read.
    for (const LevelProperty& p : properties_)
        if (p.read && !p.read(reader, component)) return false;
    return true;
}

const LevelClass& LevelClass::Register(LevelClass declared) {
    auto& slot = Registry()[declared.name()];
    slot = std::make_unique<LevelClass>(std::move(declared));
    return *slot;
}

const LevelClass* LevelClass::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<const LevelClass*> LevelClass::All() {
    std::vector<const LevelClass*> out;
    for (auto& [name, c] : Registry()) out.push_back(c.get());
    return out;
}

json LevelClass::TiledProperty(const LevelProperty& p, const std::string& folder) {
    json out = {{"name", p.name}, {"type", IsClassType(p.type) ? "class" : p.type}};
    json value = p.value;
    // From the folder "Levels" the file "Sprites/a.png" becomes "../Sprites/a.png". An empty text
    // stays empty.
    if (p.type == "file" && value.is_string() && value != "")
        value = std::filesystem::path(value.get<std::string>())
                    .lexically_relative(folder.empty() ? "." : folder)
                    .generic_string();
    out["value"] = std::move(value);
    if (IsClassType(p.type)) out["propertytype"] = p.type;
    return out;
}

void LevelClass::ApplyDefaults(TiledMap& map, LevelProblems& problems) {
    for (TiledObject& o : map.objects) {
        // Most objects of a big map have no class of ours and nothing to type:
        // their properties stay the map's own, not copied.
        if (!NeedsDefaults(o)) continue;
        const bool single = o.classes.size() == 1;
        json props = o.properties && o.properties->is_array() ? *o.properties : json::array();
        const size_t given = props.size();
        bool typed = false;
        // The |= does not stop at the first hit, so every property gets its type back.
        for (json& prop : props) typed |= TypeUntypedClass(prop, o.classes);
        for (const std::string& name : o.classes) {
            const LevelClass* cls = Find(name);
            if (!cls) continue;  // the builder names it
            for (const LevelProperty& p : cls->properties_) {
                if (!single && !p.read) continue;
                // With classes A and B both declaring speed, the defaults go in as "A.speed" and
                // "B.speed" and stay apart. A plain "speed" set on the object is found first and
                // holds back both.
                const std::string prefixed = name + "." + p.name;
                const json* set = FindProperty(props, p.name);
                if (!set) set = FindProperty(props, prefixed);
                // A property that is there counts as set even when empty, so the default does not
                // replace it. The pointer must be used before the push_back below, which may move
                // the properties.
                if (set) {
                    if (p.required && Empty(*set))
                        problems.Add(LevelProblems::ObjectLabel(o.name, o.id), p.name,
                                     "the class " + name + " needs it (" + p.about + ")");
                    continue;
                }
                if (Unset(p)) continue;
                json prop = TiledProperty(p, map.folder);
                if (!single) prop["name"] = prefixed;
                props.push_back(std::move(prop));
            }
        }
        // With nothing added or typed, the copy is dropped and the object keeps pointing at the
        // map's own properties.
        if (props.size() == given && !typed) continue;
        auto owned = std::make_shared<const json>(std::move(props));
        // The object holds a bare pointer, so the map takes ownership of the new array; its
        // address does not change when owned is moved.
        o.properties = owned.get();
        map.defaultedProperties.push_back(std::move(owned));
    }
}

json LevelClass::TiledTypes(const std::string& relativeTo) {
    json types = json::array();
    for (const LevelClass* c : All()) {
        json props = json::array();
        for (const LevelProperty& p : c->properties_) props.push_back(TiledProperty(p, relativeTo));
        types.push_back({{"name", c->name_}, {"color", c->color_}, {"properties", props}});
    }
    return types;
}

std::string LevelClass::TiledTypesText() {
    return TiledTypes("Levels").dump(2) + "\n";
}

bool LevelClass::WriteTiledTypes(const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    out << TiledTypesText();
    // Closing first writes out what is still buffered, so the check catches a failure there as
    // well as a file that did not open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "trapwise: could not write %s\n", file.c_str());
        return false;
    }
    std::printf("wrote %s with %zu classes\n", file.c_str(), All().size());
    return true;
}

std::string LevelClass::GuideTable() {
    std::string out =
        "| Class | What it is | Properties: type, default, meaning |\n|---|---|---|\n";
    for (const LevelClass* c : All()) {
        std::string fields, settings;
        for (const LevelProperty& p : c->properties_) {
            std::string& cell = p.read ? fields : settings;
            if (!cell.empty()) cell += "; ";
            std::string name = p.name;
            // A reference whose name ends in 1 is shown as the start of a numbered list: behavior1
            // becomes "behavior1..".
            if (p.read && p.name.size() > 1 && p.name.back() == '1' && p.type == "object")
                name += "..";
            cell += "`" + name + "` " + p.type + Shown(p) + ": " + p.about;
        }
        // The settings follow the fields in the same cell, after a full stop only when there were
        // fields.
        if (!settings.empty())
            fields += (fields.empty() ? "" : ". ") + std::string("For the object: ") + settings;
        out += "| `" + c->name_ + "` | " + c->about_ + " | " + fields + " |\n";
    }
    return out;
}
