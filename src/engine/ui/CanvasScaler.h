#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// How many window pixels one UI unit takes, like Unity's CanvasScaler in
// "Scale With Screen Size" mode with "Match Width Or Height": 0 follows the
// width, 1 the height, between them a blend in log space, so one layout made
// for the reference resolution fits any window.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize only

    float ScaleFor(Vec2 screenPx) const;

    bool Deserialize(FieldReader& r) override;
};

}  // namespace engine
