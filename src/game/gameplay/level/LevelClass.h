#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/gameplay/mechanisms/BehaviorList.h"
#include "game/gameplay/mechanisms/TagFilter.h"

class LevelProblems;
struct TiledMap;

// One custom property of a level class: what Tiled shows on an object of the
// class (name, type, default) and how the game reads it.
struct LevelProperty {
    std::string name;      // in the map: "moveSpeed"; a numbered list: "behavior1"
    std::string type;      // Tiled's: bool int float string file object, or Vec2 / Vec3
    nlohmann::json value;  // the default; a file as a path from the assets folder
    std::string about;     // the guide's words
    // The component's own field, read by read; null for what the loader
    // itself reads (body, tag, animator, ...).
    std::function<bool(engine::FieldReader&, engine::Component&)> read;
    bool required = false;  // must not be left empty
};

// A level class declared once, beside its component, Godot's ADD_PROPERTY
// style:
//
//   const LevelClass& kClass = LevelClass::Register(
//       LevelClass("Trigger", "#ffe07020", "fires its behaviours on contact")
//           .List("behavior", &Trigger::behaviorList, "the behaviours it fires")
//           .Field("triggerBehaviorNum", &Trigger::triggerBehaviorNum, 1, "..."));
//   bool Trigger::Deserialize(engine::FieldReader& r) { return kClass.Read(r, *this); }
//
// From that one list come the component's reading, the defaults a map
// leaves out (the ones Tiled shows), the Tiled project's object types
// (`trapwise --write-tiled-types FILE`) and the guide's class table.
class LevelClass {
  public:
    LevelClass(std::string name, std::string color, std::string about)
        : name_(std::move(name)), color_(std::move(color)), about_(std::move(about)) {}

    template <class C, class T>
    LevelClass& Field(std::string name, T C::*member, nlohmann::json value, std::string about) {
        std::string key = name;
        return Add(std::move(name), TypeName<T>(), std::move(value), std::move(about),
                   [member, key](engine::FieldReader& r, engine::Component& c) {
                       return r.Read(key, static_cast<C&>(c).*member);
                   });
    }
    template <class C>
    LevelClass& Object(std::string name, engine::Ref<engine::GameObject> C::*member,
                       std::string about) {
        return Field(std::move(name), member, 0, std::move(about));
    }
    // A list of behaviours: base1, base2, ... in the map, baseList in the component.
    template <class C>
    LevelClass& List(const std::string& base, BehaviorList C::*member, std::string about) {
        std::string key = base + "List";
        return Add(base + "1", "object", 0, std::move(about),
                   [member, key](engine::FieldReader& r, engine::Component& c) {
                       return ReadBehaviorList(r, key, static_cast<C&>(c).*member);
                   });
    }
    // The looks a trigger swaps: downState shown while pressed, upState while not.
    template <class C>
    LevelClass& States(engine::Ref<engine::GameObject> C::*down,
                       engine::Ref<engine::GameObject> C::*up) {
        return Object("downState", down, "the look shown while pressed (the up look hidden)")
            .Object("upState", up, "the look shown while released");
    }
    // The tags that set a trigger off.
    template <class C>
    LevelClass& Tags(std::vector<std::string> C::*member) {
        return Add("tags", "string", "Player",
                   "tags that set it off, separated by commas (\"\" for any shape)",
                   [member](engine::FieldReader& r, engine::Component& c) {
                       return ReadTags(r, "tags", static_cast<C&>(c).*member);
                   });
    }
    // A field read its own way (an enum, a layer mask, a component).
    template <class C>
    LevelClass& Custom(std::string name, std::string type, nlohmann::json value, std::string about,
                       std::function<bool(engine::FieldReader&, C&)> read) {
        return Add(std::move(name), std::move(type), std::move(value), std::move(about),
                   [read](engine::FieldReader& r, engine::Component& c) {
                       return read(r, static_cast<C&>(c));
                   });
    }
    // What the loader reads for the object (body, tag, isTrigger, ...).
    LevelClass& Setting(std::string name, std::string type, nlohmann::json value,
                        std::string about) {
        return Add(std::move(name), std::move(type), std::move(value), std::move(about), nullptr);
    }
    // The last property added must not be left empty.
    LevelClass& Required() {
        properties_.back().required = true;
        return *this;
    }

    // Reads every declared field of the component, in order.
    bool Read(engine::FieldReader& reader, engine::Component& component) const;

    const std::string& name() const { return name_; }
    const std::string& color() const { return color_; }
    const std::string& about() const { return about_; }
    const std::vector<LevelProperty>& properties() const { return properties_; }

    // Kept for the life of the program; returns the registered copy.
    static const LevelClass& Register(LevelClass declared);
    static const LevelClass* Find(const std::string& name);
    static std::vector<const LevelClass*> All();  // by name

    // The defaults Tiled shows, given to the map's objects that leave them
    // out: every property of an object whose class is one level class (what
    // Tiled shows); the component fields of each class of an object naming
    // several (Tiled shows none there, the components keep theirs). A
    // required property left empty is a problem.
    static void ApplyDefaults(TiledMap& map, LevelProblems& problems);
    // Tiled's object types file (the project's objectTypesFile), paths of
    // files relative to relativeTo (a resource folder).
    static nlohmann::json TiledTypes(const std::string& relativeTo);
    // Writes TiledTypes as assets/Levels/objecttypes.json holds them (file
    // paths relative to Levels, where the project file points at them).
    // False after one line on stderr.
    static bool WriteTiledTypes(const std::string& file);
    static std::string TiledTypesText();
    // The guide's class table (docs/LEVELS.md, "Classes").
    static std::string GuideTable();
    // A property as Tiled writes it in a map whose folder is mapFolder.
    static nlohmann::json TiledProperty(const LevelProperty& p, const std::string& mapFolder);

  private:
    LevelClass& Add(std::string name, std::string type, nlohmann::json value, std::string about,
                    std::function<bool(engine::FieldReader&, engine::Component&)> read) {
        properties_.push_back({std::move(name), std::move(type), std::move(value), std::move(about),
                               std::move(read)});
        return *this;
    }
    template <class T>
    static const char* TypeName() {
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
            return "float";
        else if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_same_v<T, int>)
            return "int";
        else if constexpr (std::is_same_v<T, std::string>)
            return "string";
        else if constexpr (std::is_same_v<T, engine::Vec2>)
            return "Vec2";
        else if constexpr (std::is_same_v<T, engine::Vec3>)
            return "Vec3";
        else
            return "object";
    }

    std::string name_, color_, about_;
    std::vector<LevelProperty> properties_;
};
