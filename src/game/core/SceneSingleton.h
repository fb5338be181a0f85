#pragma once
#include "engine/scene/World.h"
#include "game/core/BaseComponent.h"

// A scene component whose first instance becomes Instance(); a later one
// removes itself (the component only, not its object).
template <class T>
class SceneSingleton : public BaseComponent {
public:
    static T* Instance() { return instance_; }

    // The creation step; overrides call this first.
    void Awake() override {
        if (instance_ != nullptr) {
            world().Destroy(this);
            return;
        }
        instance_ = static_cast<T*>(this);
    }

    void OnDestroy() override {
        // Only a world being torn down destroys the live instance (tests boot
        // the game many times in one process); never leave Instance dangling.
        if (instance_ == this) instance_ = nullptr;
    }

protected:
    // Whether this component is the live instance (false for a duplicate).
    bool IsInstance() const { return instance_ == this; }

private:
    inline static T* instance_ = nullptr;
};
