#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Names every component type that prefabs and level maps may use.
class ComponentRegistry {
  public:
    struct Entry {
        std::function<Component*(GameObject&)> add;
        std::function<Component*(const GameObject&)> get;
    };

    static ComponentRegistry& Instance();

    template <class T>
    void Register(std::string name) {
        entries_[std::move(name)] =
            Entry{[](GameObject& o) -> Component* { return o.AddComponent<T>(); },
                  [](const GameObject& o) -> Component* { return o.GetComponent<T>(); }};
    }
    const Entry* Find(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Entry, std::less<>> entries_;
};

// Registers a type at static-initialisation time:
//   TRAPWISE_REGISTER_COMPONENT(SpriteRenderer)
// Put it in the type's .cpp; the library must be linked whole or the type
// referenced elsewhere (RegisterEngineComponents() does that for the engine).
#define TRAPWISE_REGISTER_COMPONENT_AS(Type, Name)                    \
    namespace {                                                       \
    [[maybe_unused]] const bool kRegistered_##Type = [] {             \
        ::engine::ComponentRegistry::Instance().Register<Type>(Name); \
        return true;                                                  \
    }();                                                              \
    }
#define TRAPWISE_REGISTER_COMPONENT(Type) TRAPWISE_REGISTER_COMPONENT_AS(Type, #Type)

}  // namespace engine
