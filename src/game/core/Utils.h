#pragma once
#include "game/core/FitType.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// Small helpers the screens share.
class Utils {
  public:
    // The uniform scale that fits rect to its parent's rectangle (both at
    // their current sizes, ignoring rect's own scale). 1 for an unknown type,
    // and, with a log line, when a rectangle has no area or no parent.
    static float GetFitScale(const engine::RectTransform& rect, FitType type);
    // The picture's native size, then scaled uniformly to fit the parent.
    static void SetupImageSize(engine::Image& image, FitType fitType);
};
