/*
 * Creates small images and lets them fall in a loop down the object's rectangle. Start fixes each
 * piece's traits; Update works out every position afresh from the time since Start, so no error
 * builds up. Nothing is random: the same fields give the same pattern on each run.
 */
#include "game/screens/FallingBits.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

TRAPWISE_REGISTER_COMPONENT(FallingBits)

namespace {
// A fixed value in 0..1 for piece i and one of its traits, unrelated
// between traits, so lanes and heights do not line up.
float Spread(int i, float trait) {
    float v = std::sin(float(i) * 12.9898f + trait * 78.233f) * 43758.5453f;
    // Keeps the fraction, for negative values too: -2.25 gives 0.75.
    return v - std::floor(v);
}

engine::Color ParseColor(const std::string& text) {
    unsigned r = 255, g = 255, b = 255;
    if (text.size() == 7 && text[0] == '#')
        std::sscanf(text.c_str() + 1, "%02x%02x%02x", &r, &g, &b);
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1};
}
}  // namespace

void FallingBits::Start() {
    startTime_ = world().time().unscaledTime();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* bit = world().CreateObject("Bit" + std::to_string(i + 1), gameObject());
        auto* rect = bit->AddComponent<engine::RectTransform>();
        // Anchored to the lower left corner, from which Update counts its positions.
        rect->SetAnchors({0, 0}, {0, 0});
        float scale = 0.7f + 0.6f * Spread(i, 1);
        rect->SetSizeDelta(size * scale);
        auto* image = bit->AddComponent<engine::Image>();
        image->raycastTarget = false;
        // Colors are dealt in turn: with three, the fourth piece gets the first again.
        if (!colors.empty()) image->color = ParseColor(colors[size_t(i) % colors.size()]);
        pieces_.push_back({rect, Spread(i, 2), Spread(i, 3), 0.75f + 0.5f * Spread(i, 4)});
    }
    // Places the pieces at once instead of leaving them where they were created until the next
    // Update.
    Update();
}

void FallingBits::Update() {
    auto* area = gameObject()->GetComponent<engine::RectTransform>();
    if (!area) return;
    engine::Vec2 box = area->size();
    // Each piece shows whole from the rectangle's top edge to its bottom one.
    const float drop = box.y - size.y;
    const float t = float(world().time().unscaledTime() - startTime_);
    for (const Piece& p : pieces_) {
        engine::RectTransform* rect = p.rect.get();
        // With no height to fall through, fmod by zero would give NaN.
        if (!rect || drop <= 0) continue;
        // With drop 400, phase 0.5, speed 100 and pace 1, after 3 s the sum is 200 + 300 = 500,
        // which wraps to 100 below the start.
        float fallen = std::fmod(p.phase * drop + t * speed * p.pace, drop);
        float x = p.lane * box.x + sway * std::sin(t * 2.1f * p.pace + p.phase * 6.28f);
        rect->SetAnchoredPosition({x, box.y - size.y * 0.5f - fallen});
    }
}

bool FallingBits::Deserialize(engine::FieldReader& reader) {
    return reader.Read("count", count) && reader.Read("size", size) &&
           reader.Read("speed", speed) && reader.Read("sway", sway) &&
           reader.Read("colors", colors);
}
