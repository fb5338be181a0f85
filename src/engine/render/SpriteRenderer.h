#pragma once
#include <string_view>

#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform.
//   Simple: the sprite at its own size (times the transform's scale).
//   Sliced: nine-slice to `size`; the corners keep their size, by `border`.
//   Tiled:  the sprite repeated at its own size to fill `size`.
class SpriteRenderer : public Renderer2D {
  public:
    enum class DrawMode { Simple, Sliced, Tiled };

    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    Vec2 size{1, 1};  // world units, for Sliced and Tiled
    // Sliced borders in sprite pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& s) { sprite_ = s; }
    // Loads by resource path at pixelsPerUnit; an empty path clears it.
    void SetSprite(std::string_view path, float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit);

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Size of the drawn rectangle in local units, before the transform.
    Vec2 localSize() const;
    Rect bounds() const override;
    bool drawable() const override { return sprite_.valid() && color.a > 0; }
    void Draw(const RenderView& view) override;
    bool HidesTheView(const RenderView& view) override;
    bool Deserialize(FieldReader& r) override;

  private:
    Sprite sprite_;
};

}  // namespace engine
