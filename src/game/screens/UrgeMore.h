#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "game/core/BaseComponent.h"

namespace engine {
class Button;
}

// The "more levels, please" button of the level list: fades in a moment after
// the list shows and opens the feedback e-mail.
//
// Prefab fields: "btUrgeMore" (Button), "tag" (the prefix of its analytics position).
class UrgeMore : public BaseComponent {
  public:
    static constexpr float kWaitSeconds = 0.25f;
    // Brief: a button seen half clear for long reads as disabled.
    static constexpr float kFadeSeconds = 0.1f;

    engine::Ref<engine::Button> btUrgeMore;
    std::string tag;

    void Start() override;
    void OnDestroy() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickUrgeMore();

    engine::Sequence _sequence;
};
