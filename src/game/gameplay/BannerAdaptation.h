#pragma once

// How much larger the camera's view must be so that the level stays whole
// above the banner strip, and the strip's height in world units.
//
// The banner is bannerHeight canvas units tall; on a canvas that follows the
// screen's width it covers bannerHeight x W / R window pixels. The camera
// reserves that many pixels, so the strip it leaves free and the strip the
// banner covers agree on every screen width (on a W = R screen the two units
// coincide).
struct BannerAdaptation {
    float noBannerOrthographicSize = -1;
    float showBannerOrthographicSize = -1;
    float heightResolution = 0;  // screen height in canvas units
    float pixelUnit = 0;         // canvas units per world unit
    float bannerHeightUnit = 0;  // banner height in world units
    int bannerPixels = 0;        // banner height in screen pixels

    // screenHeight, screenWidth: pixels; referenceWidth: the canvas's
    // reference width; bannerHeight: canvas units. A screen too small for
    // the strip keeps the lens size and reserves nothing.
    static BannerAdaptation Compute(int screenHeight, int screenWidth, float referenceWidth,
                                    float bannerHeight, float lensOrthographicSize);
};
