/*
 * Turns a banner height in canvas units into reserved pixels and a lens size enlarged by the
 * screen's full height over its free height.
 */
#include "game/gameplay/BannerAdaptation.h"

#include <cmath>

BannerAdaptation BannerAdaptation::Compute(int H, int W, float R, float B, float lens) {
    BannerAdaptation a;
    a.noBannerOrthographicSize = lens;
    a.showBannerOrthographicSize = lens;
    if (H <= 0 || W <= 0 || R <= 0 || lens <= 0) return a;
    // Canvas units to pixels at the scale the banner is drawn with.
    a.bannerPixels = int(std::lround(B * float(W) / R));
    int freeHeight = H - a.bannerPixels;
    if (freeHeight <= 0) {
        a.bannerPixels = 0;
        return a;
    }
    // With H 1920, W and R 1080, B 192 and lens 5, 1728 pixels stay free and the size becomes
    // about 5.56.
    a.showBannerOrthographicSize = lens * float(H) / float(freeHeight);
    a.heightResolution = float(H) * R / float(W);
    a.pixelUnit = a.heightResolution / (2 * a.showBannerOrthographicSize);
    a.bannerHeightUnit = B / a.pixelUnit;
    return a;
}
