#pragma once
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/gameplay/mechanisms/BaseBehavior.h"

class SpringExpand;

// The compressed spring, a solid shape: pushes any body that lands on it by
// `force` for one physics step, then relaxes 100 ms later.
class SpringShrink : public BaseBehavior {
  public:
    engine::Ref<SpringExpand> springExpand;
    engine::Vec2 force{0, 1700};

    static constexpr double kRelaxDelay = 0.1;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void Relax();
};
