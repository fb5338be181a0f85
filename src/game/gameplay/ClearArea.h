#pragma once
#include "engine/scene/Math.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

// The band of the game screen where the level is seen whole: below the top
// bar (pause, level number, the sign of the controls, hint) and the level's
// description, above the on-screen controls, which stand on the banner
// strip. What the player must see to play fair (hazards, the finish, the
// rival, what can be dragged or tapped) belongs in it.
struct ClearArea {
    // The game screen's layout in its UI units (1080 x 1920): the top bar
    // reaches this far down from the top (the round buttons end at 195, the
    // sign of the controls under the level number at 245) ...
    static constexpr float kTopBar = 245;
    // ... and the controls this far up from the banner's top edge (the jump
    // button, 250 tall, centred 165 up).
    static constexpr float kControls = 290;
    static constexpr float kReferenceWidth = 1080;

    // Screen pixels, y down, of the camera's viewport.
    float top = 0, bottom = 0;

    // On the camera's viewport, with a banner strip of bannerHeight UI units
    // and the level's description label (or null) drawn under the top bar.
    static ClearArea OnScreen(const engine::Camera& camera, float bannerHeight,
                              engine::Text* description);
    // Where the label's lines end on the screen, in pixels from the top; 0
    // when it shows nothing.
    static float TextBottom(engine::Text& text);
};
