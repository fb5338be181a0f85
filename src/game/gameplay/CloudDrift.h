#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/BaseComponent.h"

// Drifts a level's background clouds slowly to the right on unscaled time,
// each across the sky and in again from its left edge, so the picture stays
// alive while nothing else moves: after a death, while the character is out
// of view and the failure screen has yet to come, and under a dialog that
// holds the game's time. Only pictures of the background cloud with no
// collider move: they are decor, never a part of a trick.
class CloudDrift : public BaseComponent {
  public:
    // World units per second, per unit of a cloud's width: the bigger, the
    // nearer, the faster.
    static constexpr float kSpeedPerWidth = 0.12f;

    void Start() override;
    void Update() override;

  private:
    struct Cloud {
        engine::Ref<engine::GameObject> obj;
        float startLeft = 0;  // its left edge where the level put it
        float pivot = 0;      // from its left edge to its position
        float width = 0;
        float speed = 0;
    };
    std::vector<Cloud> clouds_;
    float left_ = 0, right_ = 0;  // the sky's edges, world units
    double startTime_ = 0;
};
