/*
 * Moves a UI object along a sine around the position it had at Start. Each offset is added to that
 * fixed position, so errors do not build up.
 */
#include "game/screens/Bob.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

TRAPWISE_REGISTER_COMPONENT(Bob)

void Bob::Start() {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
        rest_ = rect->anchoredPosition();
        placed_ = true;
    }
    startTime_ = world().time().unscaledTime();
}

void Bob::Update() {
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    if (!placed_ || !rect || period <= 0) return;
    const float t = float(world().time().unscaledTime() - startTime_);
    // With height 14 and period 1.6 the offset is 14 at 0.4 s, 0 at 0.8 s and -14 at 1.2 s.
    rect->SetAnchoredPosition(rest_ + engine::Vec2{0, height * std::sin(t * 6.2831853f / period)});
}

bool Bob::Deserialize(engine::FieldReader& reader) {
    return reader.Read("height", height) && reader.Read("period", period);
}
