/*
 * Computes a uniform scale from the ratios of a parent's sides to a child's, and applies it to
 * pictures.
 */
#include "game/core/Utils.h"

#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

float Utils::GetFitScale(const engine::RectTransform& rect, FitType type) {
    const engine::RectTransform* parent = rect.parentRect();
    if (!parent) {
        engine::Log::Warning("Utils.GetFitScale: '" + rect.gameObject()->Path() +
                             "' has no parent rectangle; scale 1");
        return 1;
    }
    engine::Vec2 p = parent->size(), c = rect.size();
    // A zero side would give an infinite or NaN scale that hides the picture.
    if (p.x <= 0 || p.y <= 0 || c.x <= 0 || c.y <= 0) {
        engine::Log::Warning("Utils.GetFitScale: '" + rect.gameObject()->Path() +
                             "' or its parent has no area; scale 1");
        return 1;
    }
    // When the parent is relatively wider, the width ratio is the larger one. A 1000 x 1000
    // picture in a 1080 x 1920 parent is not wider: Cover gives 1.92, Contain 1.08.
    bool wider = p.x / p.y > c.x / c.y;
    switch (type) {
        case FitType::Cover:
            return wider ? p.x / c.x : p.y / c.y;
        case FitType::Contain:
            return wider ? p.y / c.y : p.x / c.x;
    }
    return 1;
}

void Utils::SetupImageSize(engine::Image& image, FitType fitType) {
    // The native size has to be set first, because GetFitScale measures the picture's current
    // size.
    image.SetNativeSize();
    float s = GetFitScale(image.rectTransform(), fitType);
    image.transform().SetLocalScale({s, s, 1});
}
