#pragma once
#include "engine/scene/Component.h"

// Base of all the game's own scene components.
class BaseComponent : public engine::Component {
public:
    template <class T>
    T* GetOrAddComponent() {
        if (T* found = gameObject()->GetComponent<T>()) return found;
        return gameObject()->AddComponent<T>();
    }
};
