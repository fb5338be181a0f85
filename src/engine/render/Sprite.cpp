/*
 * Builds sprites from the image facts the texture cache reports, without needing a renderer. Load
 * and Placeholder both end in Region, which settles the fallbacks.
 */
#include "engine/render/Sprite.h"

#include "engine/render/TextureCache.h"

namespace engine {

Sprite Sprite::Load(std::string_view path, float pixelsPerUnit) {
    const ImageInfo& info = TextureCache::Instance().Info(path);
    return Region(path, 0, 0, info.width, info.height, pixelsPerUnit);
}

Sprite Sprite::Placeholder(float pixelsPerUnit) {
    return Load(TextureCache::kPlaceholderPath, pixelsPerUnit);
}

Sprite Sprite::Region(std::string_view path, int x, int y, int w, int h, float pixelsPerUnit) {
    Sprite s;
    // The default sprite returned here has no path, so valid() is false.
    if (path.empty()) return s;
    const ImageInfo& info = TextureCache::Instance().Info(path);
    s.path_ = std::string(path);
    // Keeps the divisor in size() above zero.
    s.ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    s.placeholder_ = info.placeholder;
    if (info.placeholder) {
        // The checker stands in for the whole region, at the region's size.
        s.x_ = 0;
        s.y_ = 0;
        // A 32 x 48 region keeps that size under the checker; a zero or negative side takes the
        // checker's own.
        s.w_ = w > 0 ? w : info.width;
        s.h_ = h > 0 ? h : info.height;
        return s;
    }
    s.x_ = x;
    s.y_ = y;
    s.w_ = w;
    s.h_ = h;
    return s;
}

}  // namespace engine
