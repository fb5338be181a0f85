#pragma once
#include "engine/scene/Object.h"
#include "game/gameplay/mechanisms/BaseBehavior.h"

class SpringShrink;

// The relaxed spring, a trigger area: anything entering it compresses the
// spring (this object hides, the compressed one shows).
class SpringExpand : public BaseBehavior {
  public:
    engine::Ref<SpringShrink> springShrink;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool Deserialize(engine::FieldReader& reader) override;
};
