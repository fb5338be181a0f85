#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/BaseComponent.h"

namespace engine {
class RectTransform;
}

// Small coloured pieces that fall through this object's rectangle and start
// again at its top: confetti on the success screen, rain under the failure
// screen's cloud. Unscaled time; each piece's lane, size and pace come from
// its number, so every run looks the same.
//
// Prefab fields: "count" (int), "size" ([w, h] of a piece), "speed" (units a
// second), "sway" (units of side to side; 0 for straight rain), "colors"
// (list of "#rrggbb"; one piece each in turn).
class FallingBits : public BaseComponent {
  public:
    int count = 20;
    engine::Vec2 size{18, 30};
    float speed = 300;
    float sway = 0;
    std::vector<std::string> colors;

    void Start() override;
    void Update() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        float lane = 0, phase = 0, pace = 1;
    };
    std::vector<Piece> pieces_;
    double startTime_ = 0;
};
