#pragma once
#include "game/core/BaseManager.h"

class AdManager : public BaseManager<AdManager> {
public:
    // Height of the banner strip at the bottom of the screen, in canvas units.
    static constexpr float BannerHeight = 168;
};
