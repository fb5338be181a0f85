#pragma once
#include "engine/scene/Object.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class FieldReader;
}

// The boot component: creates the managers, then initialises them in a fixed
// order once, before the first frame.
class Main : public SceneSingleton<Main> {
public:
    // Parent of the toasts; set in the boot scene.
    engine::Ref<engine::GameObject> toastContent;

    void Awake() override;
    void Start() override;
    bool Deserialize(engine::FieldReader& reader) override;
};
