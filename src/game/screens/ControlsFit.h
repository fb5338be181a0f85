#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

// Fits the game screen's controls to what the player plays with: the
// on-screen buttons fade out once a key or a gamepad drives the character
// and come back with the first touch or click. While they are out, a small
// sign of the three controls shows which of them the level has taken away.
//
// The faded buttons still take a finger (which brings them back) and the
// keys still press them, so a control the level hides is out of reach of
// every input as before.
class ControlsFit : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> buttons;  // the group of the three buttons
    engine::Ref<engine::GameObject> btLeft, btRight, btJump;
    engine::Ref<engine::GameObject> sign;                // shown while the buttons are out
    engine::Ref<engine::Image> ivLeft, ivRight, ivJump;  // the controls in the sign

    // Opacity of a control the level took away, in the sign.
    static constexpr float kLostAlpha = 0.2f;

    bool onScreen() const { return onScreen_; }

    void Start() override;
    void Update() override;
    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ReadDevices();
    void Show();

    bool onScreen_ = true;
    uint64_t presses_ = 0;
};
