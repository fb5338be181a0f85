#pragma once
#include "game/ads/AdType.h"

// Receives the ads adapter's reports, always on the main thread.
class AdManagerCallback {
  public:
    virtual ~AdManagerCallback() = default;
    virtual void OnLoadSucceeded(AdType type) = 0;
    virtual void OnShow(AdType type) = 0;
    virtual void OnClosed(AdType type) = 0;
    virtual void OnRewarded(AdType type) = 0;
    virtual void OnShowError(AdType type) = 0;
    virtual void OnSkip(AdType type) = 0;
};
