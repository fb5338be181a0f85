#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "game/core/BaseComponent.h"

namespace engine {
class Text;
}

// One message that rises into view, stays a second and leaves upwards, then
// destroys itself; 1.5 s in all, on unscaled time.
//
// Prefab fields: "tvText", the Text that shows the message.
class Toast : public BaseComponent {
  public:
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr float kStaySeconds = 1.0f;
    // Absolute vertical positions, relative to the anchors.
    static constexpr float kEnterY = -60;
    static constexpr float kLeaveY = 60;

    engine::Ref<engine::Text> tvText;

    void Show(const std::string& text);

    void OnDestroy() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    engine::Sequence _sequence;
};
