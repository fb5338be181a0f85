#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class World;

// A rectangle of screen pixels: x, y is its top-left corner, y grows downwards.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// An orthographic camera looking down the z axis at its transform's x, y.
// Screen points are in pixels of the whole drawing surface, origin top-left,
// y down (as pointer events come); the viewport is the letterboxed part of it
// the camera draws into.
class Camera : public Component {
  public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    float orthographicSize = 5;  // half the view height, in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The enabled camera on an object tagged "MainCamera", else the first
    // enabled camera; null when there is none.
    static Camera* Main(World& world);

    // The largest rectangle of the reference aspect (1080:1920) centred in a
    // screen of the given size; the rest are bars.
    static PixelRect Letterbox(float screenWidth, float screenHeight);

    // Set by the host on every frame; until then the reference 1080x1920.
    void SetViewport(PixelRect viewport) { viewport_ = viewport; }
    const PixelRect& viewport() const { return viewport_; }
    float aspect() const;
    // World units per screen pixel.
    float unitsPerPixel() const;
    // The world rectangle the camera shows.
    Rect ViewRect() const;
    Vec2 ViewHalfSize() const;

    Vec2 ScreenToWorldPoint(Vec2 screenPx) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;

    void OnEnable() override;
    void OnDisable() override;
    bool Deserialize(FieldReader& r) override;

  private:
    PixelRect viewport_{0, 0, kReferenceWidth, kReferenceHeight};
};

}  // namespace engine
