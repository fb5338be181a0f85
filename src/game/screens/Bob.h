#pragma once
#include "engine/scene/Object.h"
#include "game/core/BaseComponent.h"

// Moves its UI object gently up and down about where the asset puts it, on
// unscaled time: the character on the result screens.
//
// Prefab fields: "height" (units above and below), "period" (seconds).
class Bob : public BaseComponent {
  public:
    float height = 14;
    float period = 1.6f;

    void Start() override;
    void Update() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    engine::Vec2 rest_{};
    double startTime_ = 0;
    bool placed_ = false;
};
