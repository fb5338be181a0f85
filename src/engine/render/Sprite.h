#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Math.h"

namespace engine {

// A picture to draw: an image by resource path, the part of it to use, and how
// many of its pixels make one world unit. Knows its size without a renderer, so
// headless code can lay things out from it.
class Sprite {
  public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    Sprite() = default;
    // The whole image at path ("Demo/hero_idle"; the extension may be left out).
    static Sprite Load(std::string_view path, float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The magenta and black checker, for something that failed to load.
    static Sprite Placeholder(float pixelsPerUnit = kDefaultPixelsPerUnit);
    // A part of the image, in pixels from its top-left corner.
    static Sprite Region(std::string_view path, int x, int y, int w, int h,
                         float pixelsPerUnit = kDefaultPixelsPerUnit);

    bool valid() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }
    float pixelsPerUnit() const { return ppu_; }
    // Size in world units.
    Vec2 size() const { return {float(w_) / ppu_, float(h_) / ppu_}; }
    // The point the sprite is placed by, 0..1 from its lower-left corner.
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    // True when the image did not load and the checker stands in for it.
    bool placeholder() const { return placeholder_; }

    bool operator==(const Sprite&) const = default;

  private:
    std::string path_;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    float ppu_ = kDefaultPixelsPerUnit;
    Vec2 pivot_{0.5f, 0.5f};
    bool placeholder_ = false;
};

}  // namespace engine
