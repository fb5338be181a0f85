#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture in a UI rectangle, or a plain colour when it has no sprite.
// Sliced keeps the borders (in sprite pixels) at their size and stretches the
// middle; Filled shows only fillAmount of the picture, cut horizontally,
// vertically or as a clock hand sweeping round its centre.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Left, bottom, right, top, in sprite pixels.
    float border[4] = {0, 0, 0, 0};

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string resourcePath) { sprite_ = std::move(resourcePath); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

    // The sprite's size in UI units (one sprite pixel at 100 pixels per unit
    // is one unit); zero without a sprite.
    Vec2 nativeSize() const;
    void SetNativeSize();

    // The visible part of the rectangle in 0..1 coordinates (y up), as a convex
    // polygon; empty when nothing shows.
    std::vector<Vec2> FillPolygon() const;

    void Draw(const UiDrawContext& ctx) override;
    bool Deserialize(FieldReader& r) override;

  private:
    void DrawSliced(const UiDrawContext& ctx, SDL_Texture* tex, float texScale, SDL_Color c);
    void DrawPolygon(const UiDrawContext& ctx, SDL_Texture* tex, const std::vector<Vec2>& poly,
                     SDL_Color c);

    std::string sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine
