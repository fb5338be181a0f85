#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Math.h"
#include "game/gameplay/level/LevelMapLoader.h"
#include "game/gameplay/level/LevelProblems.h"
#include "game/gameplay/level/TiledMap.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine
class TiledProject;
class TiledProperties;

// One build of a level map; see LevelMapLoader.
class LevelBuilder {
  public:
    LevelBuilder(engine::World& world, const TiledMap& map, LevelProblems& problems,
                 const LevelLoadOptions& options);
    engine::GameObject* Build(engine::GameObject* parent);

    // Tiled pixels (y down, from the map's top-left) to world units (y up,
    // from the map's bottom-left): one tile is one unit.
    engine::Vec2 ToWorld(engine::Vec2 px) const;
    engine::Vec2 ToUnits(engine::Vec2 pxSize) const;

  private:
    struct Added {
        std::string type;
        engine::Component* component;
    };
    // Properties by name, in the map's order: the loader asks each object for
    // several of them.
    class PropertyIndex {
      public:
        explicit PropertyIndex(const nlohmann::json* props = nullptr);
        const nlohmann::json* Find(std::string_view name) const;
        // The property's value; null when absent or saved without one.
        const nlohmann::json* Value(std::string_view name) const;

      private:
        struct Entry {
            const std::string* name;  // null: the name is not a text
            const nlohmann::json* prop;
        };
        std::vector<Entry> entries_;
    };
    struct Node {
        const TiledObject* src = nullptr;  // null for layers and the root
        engine::GameObject* obj = nullptr;
        std::string name;   // for messages: "Spikes (id 7)"
        std::string where;  // "object 'Spikes (id 7)'"
        const nlohmann::json* properties = nullptr;
        PropertyIndex index;               // of properties
        std::vector<std::string> classes;  // from the object's class, in order
        std::string main;                  // what a reference means when it has no class
        std::vector<Added> components;     // every component added, in order
        nlohmann::json fields;             // converted properties
        bool typedFields = false;          // some are "Type.field"
        uint64_t fieldKeys = 0;            // FieldKey() of each other one
        // Per component type: fields the loader sets under / over the properties.
        std::map<std::string, nlohmann::json> defaults, overrides;
        size_t layer = 0;
    };

    engine::GameObject* MakeLayer(size_t index, engine::GameObject* root);
    void MakeTileLayer(const TiledLayer& layer, engine::GameObject* obj);
    void MakeImageLayer(const TiledLayer& layer, engine::GameObject* obj);
    void MakeObject(const TiledObject& o, engine::GameObject* group);
    void MakeLabel(Node& node, engine::GameObject* group);
    void Reparent(Node& node);
    void PlaceObject(const TiledObject& o, engine::GameObject& obj);
    void AddComponents(Node& node);
    void ApplySettings(Node& node);
    void AddBuiltins(Node& node);
    void AddTileSprite(Node& node);
    engine::Component* Add(Node& node, const std::string& type);
    void ConvertFields(Node& node, TiledProperties& props);
    void DeserializeAll();
    class ComponentFields;
    // A bit per field name, so a field that is not there is seldom searched
    // for: a component asks for a dozen fields and an object sets a few.
    static uint64_t FieldKey(std::string_view name) {
        return uint64_t(1) << ((name.size() * 7 + (name.empty() ? 0 : uint8_t(name.back()))) & 63);
    }
    nlohmann::json Reference(int id, bool list, std::string& what) const;
    engine::GameObject* Resolve(const nlohmann::json& ref) const;
    std::vector<engine::Vec2> Points(const TiledObject& o, bool world) const;
    const nlohmann::json* RawProperty(const nlohmann::json* props, std::string_view name) const;
    int MapObjectProperty(std::string_view name) const;
    // The picture drawn for resource in the level's setting.
    std::string Picture(const std::string& resource);

    engine::World& world_;
    const TiledMap& map_;
    LevelProblems& problems_;
    LevelLoadOptions options_;
    std::vector<Node> nodes_;                   // index 0: the root
    std::unordered_map<int, size_t> byId_;      // Tiled object id -> node
    std::map<std::string, size_t> tileLayers_;  // layer name -> node
    int confinerId_ = 0;
    std::map<std::string, std::string> pictures_;  // Picture's answers, one look-up each
};
