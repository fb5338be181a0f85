#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// One build of a prefab, or of one node's subtree of it (see Instantiate.h).
class PrefabBuilder {
  public:
    // outsideRoot: the live instance that references leaving the subtree of
    // nodePath point into; null for a whole prefab.
    PrefabBuilder(World& world, std::shared_ptr<const Prefab> prefab, std::string nodePath,
                  GameObject* outsideRoot);
    GameObject* Build(GameObject* parent);

    // Deeper trees are refused: no prefab of ours comes near, and each level
    // costs stack here and in the scene's own walks of the hierarchy.
    static constexpr int kMaxDepth = 100;

  private:
    struct Node {
        const nlohmann::json* json;
        std::string path;  // inside the prefab
        GameObject* obj;
    };
    struct Pending {
        Component* component;
        std::string type;
        const nlohmann::json* fields;
        size_t node;
    };

    bool CreateTree(const nlohmann::json& node, std::string path, GameObject* parent, int depth);
    bool ApplyObjectFields(const nlohmann::json& node, Node& n, bool& active);
    bool AddComponents(size_t nodeIndex);
    bool DeserializeAll();
    GameObject* Resolve(const nlohmann::json& ref) const;
    std::string Display(const std::string& path) const;
    bool Fail(const std::string& path, std::string_view field, std::string_view what);

    World& world_;
    std::shared_ptr<const Prefab> prefab_;
    std::string nodePath_;
    GameObject* outsideRoot_;
    std::vector<Node> nodes_;
    std::unordered_map<std::string, size_t> byPath_;
    std::vector<Pending> pending_;
    bool rootActive_ = true;
};

}  // namespace engine
