/*
 * Holds the classes of a Tiled project file and fills in the members that a saved property leaves
 * out. FromJson builds the table of defaults and notes which members are classes themselves; Merge
 * lays a property's own members over those defaults. Shared loads one instance on first use, and
 * ResetShared drops it, both under one mutex.
 */
#include "game/gameplay/level/TiledProject.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

using nlohmann::json;

namespace {
std::unique_ptr<TiledProject>& SharedSlot() {
    static std::unique_ptr<TiledProject> slot;
    return slot;
}
std::mutex& SharedMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

TiledProject::TiledProject() {
    classes_["Vec2"] = {{"x", 0.0}, {"y", 0.0}};
    classes_["Vec3"] = {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}};
}

// Starts from the built-in types, which a project class of the same name replaces. Entries that
// are not named classes are skipped.
TiledProject TiledProject::FromJson(const json& project) {
    TiledProject p;
    auto types = project.is_object() ? project.find("propertyTypes") : project.end();
    if (types == project.end() || !types->is_array()) return p;
    for (const json& t : *types) {
        if (!t.is_object() || t.value("type", "") != "class") continue;
        std::string name = t.value("name", "");
        if (name.empty()) continue;
        json defaults = json::object();
        auto members = t.find("members");
        if (members != t.end() && members->is_array())
            for (const json& m : *members) {
                if (!m.is_object() || !m.contains("name")) continue;
                std::string member = m["name"].get<std::string>();
                // A member without a value still gets an entry, with null as its default.
                defaults[member] = m.value("value", json());
                if (m.value("type", "") == "class")
                    p.memberTypes_[name][member] = m.value("propertyType", "");
            }
        p.classes_[name] = std::move(defaults);
    }
    return p;
}

const TiledProject& TiledProject::Shared() {
    std::lock_guard lock(SharedMutex());
    auto& slot = SharedSlot();
    if (slot) return *slot;
    // The built-in types go in first, so a missing or broken file still leaves a usable instance:
    // when parsing throws, the assignment below never happens.
    slot = std::make_unique<TiledProject>(TiledProject());
    std::string file = engine::Resources::ResolveFile(kDefaultFile, {});
    if (file.empty()) return *slot;  // maps may use the built-in types only
    std::ifstream in(file, std::ios::binary);
    try {
        *slot = FromJson(json::parse(in));
    } catch (const json::exception& e) {
        engine::Log::Error(std::string(kDefaultFile) + ": not valid JSON (" + e.what() +
                           "); only Vec2 and Vec3 are known");
    }
    return *slot;
}

// References handed out by Shared dangle after this, so nobody may still hold one.
void TiledProject::ResetShared() {
    std::lock_guard lock(SharedMutex());
    SharedSlot().reset();
}

const json* TiledProject::ClassDefaults(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

// With Vec2 and {"y": 3}, out becomes {"x": 0, "y": 3}. A value that is not an object leaves the
// plain defaults.
bool TiledProject::Merge(const std::string& name, const json& value, json& out) const {
    const json* defaults = ClassDefaults(name);
    if (!defaults) return false;
    out = *defaults;
    if (!value.is_object()) return true;
    auto types = memberTypes_.find(name);
    for (auto& [member, v] : value.items()) {
        std::string memberClass;
        if (types != memberTypes_.end())
            if (auto t = types->second.find(member); t != types->second.end())
                memberClass = t->second;
        // A member of an unknown class is taken as written.
        json merged;
        if (!memberClass.empty() && Merge(memberClass, v, merged))
            out[member] = std::move(merged);
        else
            out[member] = v;
    }
    return true;
}
