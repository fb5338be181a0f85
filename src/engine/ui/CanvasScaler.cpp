/*
 * Computes the pixels per UI unit from the window size, falling back to 1 when the settings or the
 * window give no usable ratio.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.h"

namespace engine {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // For a 2160 by 1920 window and a 1080 by 1920 reference, the logs are 1 and 0; a match of 0.5
    // gives about 1.41.
    return std::pow(2.0f, Lerp(logW, logH, match));
}

bool CanvasScaler::Deserialize(FieldReader& r) {
    return r.ReadEnum("uiScaleMode", uiScaleMode,
                      {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                       {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}}) &&
           r.Read("referenceResolution", referenceResolution) &&
           r.Read("matchWidthOrHeight", matchWidthOrHeight) && r.Read("scaleFactor", scaleFactor);
}

}  // namespace engine
