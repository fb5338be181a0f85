#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Which prefab node each built object came from, so that a live object can be
// instantiated again. A side table rather than a component: built objects
// carry nothing extra that game code could trip over.
class PrefabOrigins {
  public:
    struct Origin {
        std::shared_ptr<const Prefab> prefab;
        std::string nodePath;          // inside the prefab, "" for its root
        Ref<GameObject> instanceRoot;  // where references outside the node point
    };

    static void Remember(const GameObject& obj, Origin origin);
    static std::optional<Origin> Find(const GameObject& obj);
};

}  // namespace engine
