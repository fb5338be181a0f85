#pragma once
#include "engine/scene/Object.h"
#include "game/core/BaseComponent.h"

namespace engine {
class Button;
}

// The store button of the top bar. Prefab field: "btStore" (Button).
class TopStore : public BaseComponent {
  public:
    engine::Ref<engine::Button> btStore;

    void Start() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickStore();
};
