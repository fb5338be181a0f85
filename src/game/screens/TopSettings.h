#pragma once
#include "engine/scene/Object.h"
#include "game/core/BaseComponent.h"

namespace engine {
class Button;
}

// The settings button of the top bar. Prefab field: "btSettings" (Button).
class TopSettings : public BaseComponent {
  public:
    engine::Ref<engine::Button> btSettings;

    void Start() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickSettings();
};
