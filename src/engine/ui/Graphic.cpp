/*
 * Turns colour, tint and group alpha into one SDL colour, and finds or adds the RectTransform that
 * gives the graphic its place.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SDL_Color Graphic::DrawColor(float groupAlpha) const {
    // Each channel is clamped, then rounded to the nearest byte: 0.5 gives 128.
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(color.r * tint_.r), byte(color.g * tint_.g), byte(color.b * tint_.b),
            byte(color.a * tint_.a * groupAlpha)};
}

RectTransform& Graphic::rectTransform() {
    // Looked up once, then cached.
    if (!rect_) {
        rect_ = gameObject()->GetComponent<RectTransform>();
        if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
    }
    return *rect_;
}

void Graphic::Awake() {
    rectTransform();
}

bool Graphic::Deserialize(FieldReader& r) {
    return r.Read("color", color) && r.Read("raycastTarget", raycastTarget);
}

}  // namespace engine
