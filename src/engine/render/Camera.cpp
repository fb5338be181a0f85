/*
 * Implements an orthographic camera: choosing the main one, fitting its picture to the screen and
 * converting between pixels and world units. Enabling and disabling keep the RenderSystem's list
 * current, and Main searches that list. The conversions share unitsPerPixel and the viewport
 * centre, which corresponds to the camera's position.
 */
#include "engine/render/Camera.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::Main(World& world) {
    RenderSystem* rs = world.FindSystem<RenderSystem>();
    if (!rs) return nullptr;  // no camera was ever enabled
    const auto& cams = rs->cameras();
    // Every enabled camera is listed: asked on every frame, look through
    // them rather than through every object of a big level.
    Camera* tagged = nullptr;
    // Counts camera components, so two on one tagged object also lead to the search in scene
    // order.
    int count = 0;
    for (Camera* c : cams)
        if (c->isActiveAndEnabled() && c->gameObject()->tag() == "MainCamera") {
            tagged = c;
            ++count;
        }
    if (count == 1) return tagged;
    // Several: the first in the scene's order, as the scene lists them.
    if (count > 1)
        for (GameObject* o : world.FindAllWithTag("MainCamera"))
            for (Camera* c : o->GetComponents<Camera>())
                if (c->isActiveAndEnabled()) return c;
    // With no active tagged camera, the first in the list serves, whatever its tag.
    return cams.empty() ? nullptr : cams.front();
}

// Gives the largest centred rectangle of the reference aspect. Were that aspect 2, a 300 by 100
// screen would give a width of 200 with bars of 50. An empty screen gives an empty rectangle,
// which also avoids dividing by zero.
PixelRect Camera::Letterbox(float screenWidth, float screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {0, 0, 0, 0};
    constexpr float kAspect = kReferenceWidth / kReferenceHeight;
    if (screenWidth / screenHeight > kAspect) {
        float w = screenHeight * kAspect;  // too wide: bars left and right
        return {(screenWidth - w) * 0.5f, 0, w, screenHeight};
    }
    float h = screenWidth / kAspect;  // too tall: bars above and below
    return {0, (screenHeight - h) * 0.5f, screenWidth, h};
}

// Until the viewport has a height, the reference size stands in, here and in unitsPerPixel.
float Camera::aspect() const {
    return viewport_.height > 0 ? viewport_.width / viewport_.height
                                : kReferenceWidth / kReferenceHeight;
}

float Camera::unitsPerPixel() const {
    float h = viewport_.height > 0 ? viewport_.height : kReferenceHeight;
    // orthographicSize is half the visible height, hence the 2: size 5 on a viewport 500 pixels
    // high gives 0.02 units per pixel.
    return 2 * orthographicSize / h;
}

Vec2 Camera::ViewHalfSize() const {
    return {orthographicSize * aspect(), orthographicSize};
}

Rect Camera::ViewRect() const {
    Vec2 c = transform().position().xy(), half = ViewHalfSize();
    return {c.x - half.x, c.y - half.y, 2 * half.x, 2 * half.y};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 p) const {
    Vec2 c = transform().position().xy();
    float upp = unitsPerPixel();
    float cx = viewport_.x + viewport_.width * 0.5f, cy = viewport_.y + viewport_.height * 0.5f;
    // Screen y grows downwards and world y upwards, so y is subtracted: at 0.02 units per pixel, a
    // point 100 pixels above the centre lies 2 units higher.
    return {c.x + (p.x - cx) * upp, c.y - (p.y - cy) * upp};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
    Vec2 c = transform().position().xy();
    float upp = unitsPerPixel();
    float cx = viewport_.x + viewport_.width * 0.5f, cy = viewport_.y + viewport_.height * 0.5f;
    // Exact inverse of ScreenToWorldPoint apart from rounding; change both together. It divides by
    // unitsPerPixel, so orthographicSize must not be 0.
    return {cx + (w.x - c.x) / upp, cy - (w.y - c.y) / upp};
}

void Camera::OnEnable() {
    world().System<RenderSystem>().AddCamera(this);
}
void Camera::OnDisable() {
    world().System<RenderSystem>().RemoveCamera(this);
}

bool Camera::Deserialize(FieldReader& r) {
    bool ok = r.Read("orthographicSize", orthographicSize);
    ok &= r.Read("backgroundColor", backgroundColor);
    if (orthographicSize <= 0) {
        r.Fail("orthographicSize", "must be above 0; using 5");
        // The camera stays usable with the replacement, but the load still counts as failed.
        orthographicSize = 5;
        ok = false;
    }
    return ok;
}

TRAPWISE_REGISTER_COMPONENT(Camera)

}  // namespace engine
