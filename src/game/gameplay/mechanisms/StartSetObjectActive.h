#pragma once
#include "game/core/BaseComponent.h"

// Shows or hides its own object as the level comes to life.
class StartSetObjectActive : public BaseComponent {
  public:
    bool active = false;

    void Start() override { gameObject()->SetActive(active); }
    bool Deserialize(engine::FieldReader& reader) override;
};
