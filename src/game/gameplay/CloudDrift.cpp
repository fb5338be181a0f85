#include "game/gameplay/CloudDrift.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace {
constexpr const char* kCloud = "Art/Background/cloud";
constexpr const char* kSky = "Art/Background/sky";
}  // namespace

void CloudDrift::Start() {
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    bool sky = false;
    for (engine::SpriteRenderer* r :
         gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        const std::string& path = r->sprite().path();
        const engine::Rect b = r->bounds();
        if (path == kSky) {
            // The sky is drawn wherever the camera can look: clouds may
            // leave and come back at its edges unseen.
            left = sky ? std::min(left, b.x) : b.x;
            right = sky ? std::max(right, b.x + b.width) : b.x + b.width;
            sky = true;
        } else if (path == kCloud && !r->gameObject()->GetComponent<engine::Collider2D>() &&
                   b.width > 0) {
            engine::GameObject* obj = r->gameObject();
            clouds_.push_back(
                {obj, b.x, obj->transform().position().x - b.x, b.width, b.width * kSpeedPerWidth});
            if (!sky) {
                left = std::min(left, b.x);
                right = std::max(right, b.x + b.width);
            }
        }
    }
    left_ = left;
    right_ = right;
    startTime_ = world().time().unscaledTime();
}

void CloudDrift::Update() {
    if (clouds_.empty() || right_ <= left_) return;
    const double t = world().time().unscaledTime() - startTime_;
    for (const Cloud& c : clouds_) {
        engine::GameObject* obj = c.obj.get();
        if (!obj) continue;
        // Its left edge runs from where its right one touches the sky's left
        // edge to the sky's right edge, and round again.
        const double start = double(left_) - c.width, span = double(right_) - start;
        double along = std::fmod(double(c.startLeft) - start + c.speed * t, span);
        if (along < 0) along += span;
        engine::Vec3 p = obj->transform().position();
        p.x = float(start + along + c.pivot);
        obj->transform().SetPosition(p);
    }
}
