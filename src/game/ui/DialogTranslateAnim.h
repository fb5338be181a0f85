#pragma once
#include <functional>

#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/core/BaseComponent.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// Slides a dialog in from one canvas height above while its dimming mask
// fades in, and fades the whole dialog out. Runs on unscaled time, so it
// plays while the game is paused.
//
// Prefab fields: "maskImage" (an Image; its alpha in the asset is its resting
// opacity) and "moveContent" (a RectTransform placed at its resting place).
class DialogTranslateAnim : public BaseComponent {
  public:
    using Action = std::function<void()>;

    engine::Ref<engine::Image> maskImage;
    engine::Ref<engine::RectTransform> moveContent;

    // Entrance from the values the asset rests at now; action (may be empty)
    // once it has finished.
    void PlayForward(float delayStart, Action action);
    // Exit: the dialog stops taking input at once, then fades out.
    void PlayBackwards(Action action);

    bool Deserialize(engine::FieldReader& reader) override;

  private:
    engine::Sequence forward_;
    engine::Tween backwards_;
};
