#pragma once
#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

// Where a reader finds a field when its fields are not one JSON object: a
// level map gives each component a view over its object's converted
// properties instead of a copy of them.
class FieldSource {
  public:
    virtual ~FieldSource() = default;
    // The value of field, or null when absent.
    virtual const nlohmann::json* Find(std::string_view field) const = 0;
};

// Hands a component the fields of its prefab or map node. Every Read leaves
// the target untouched when the field is absent, reads it when the type fits,
// and otherwise reports one line naming the file, the object and the field,
// and returns false.
//
// References name another object by its path inside the prefab ("Body/Feet"),
// or, in a level map, by the map's object id; a component reference adds the
// component type: {"path": "Body", "component": "Rigidbody2D"}.
class FieldReader {
  public:
    using Resolver = std::function<GameObject*(const nlohmann::json& ref)>;

    // fields must outlive the reader. The object is named in error lines by
    // its path in the scene, or by objectPath when given (a prefab names its
    // objects by their path inside the prefab).
    FieldReader(const nlohmann::json& fields, std::string file, const GameObject& object,
                Resolver resolve);
    FieldReader(const nlohmann::json& fields, std::string file, const GameObject& object,
                Resolver resolve, std::string objectPath);
    // fields must outlive the reader.
    FieldReader(const FieldSource& fields, std::string file, const GameObject& object,
                Resolver resolve, std::string objectPath);

    bool Read(std::string_view field, float& out);
    bool Read(std::string_view field, double& out);
    bool Read(std::string_view field, int& out);
    bool Read(std::string_view field, bool& out);
    bool Read(std::string_view field, std::string& out);
    bool Read(std::string_view field, Vec2& out);  // [x, y] or {"x":..,"y":..}
    bool Read(std::string_view field,
              Vec3& out);  // [x, y, z] or {"x":..,"y":..,"z":..}; [x, y] keeps z
    bool Read(std::string_view field,
              Color& out);  // [r, g, b(, a)] 0..1, or "#rrggbb" / "#rrggbbaa"
    bool Read(std::string_view field, std::vector<Vec2>& out);
    bool Read(std::string_view field, std::vector<std::string>& out);
    bool Read(std::string_view field, GameObject*& out);
    bool Read(std::string_view field, Ref<GameObject>& out);
    // An enum read from its integer value or from one of the names given.
    template <class E>
    bool ReadEnum(std::string_view field, E& out,
                  std::initializer_list<std::pair<std::string_view, E>> names) {
        int number = 0;
        std::string name;
        switch (ReadEnumValue(field, number, name)) {
            case EnumValue::Absent:
                return true;
            case EnumValue::Number:
                out = static_cast<E>(number);
                return true;
            case EnumValue::Name:
                for (auto& [n, e] : names)
                    if (n == name) {
                        out = e;
                        return true;
                    }
                break;
            case EnumValue::Other:
                break;
        }
        return Fail(field, "expected one of its names or an integer");
    }
    template <class T>
    bool ReadComponent(std::string_view field, T*& out) {
        if (!Raw(field)) return true;
        Component* c = nullptr;
        if (!ReadComponentRaw(field, c)) return false;
        T* t = dynamic_cast<T*>(c);
        if (c && !t) return Fail(field, "the referenced component has another type");
        out = t;  // null for a null reference
        return true;
    }
    template <class T>
    bool ReadComponents(std::string_view field, std::vector<T*>& out) {
        if (!Raw(field)) return true;
        std::vector<Component*> raw;
        if (!ReadComponentListRaw(field, raw)) return false;
        std::vector<T*> list;
        for (Component* c : raw) {
            T* t = dynamic_cast<T*>(c);
            if (c && !t) return Fail(field, "a referenced component has another type");
            list.push_back(t);
        }
        out = std::move(list);
        return true;
    }

    // The raw value, or null when absent.
    const nlohmann::json* Raw(std::string_view field) const;
    // Reports "file: object 'path': field 'name': what" and returns false.
    // Only a reader's first problem is written; a build stops at it anyway.
    bool Fail(std::string_view field, std::string_view what);
    bool failed() const { return failed_; }
    const std::string& file() const { return file_; }

  private:
    enum class EnumValue { Absent, Number, Name, Other };
    EnumValue ReadEnumValue(std::string_view field, int& number, std::string& name) const;
    bool ReadComponentRaw(std::string_view field, Component*& out);
    bool ReadComponentListRaw(std::string_view field, std::vector<Component*>& out);
    bool ResolveComponent(std::string_view field, const nlohmann::json& ref, Component*& out);

    const nlohmann::json* fields_ = nullptr;  // one of these two
    const FieldSource* source_ = nullptr;
    std::string file_;
    Resolver resolve_;
    std::string objectPath_;
    bool failed_ = false;
};

}  // namespace engine
