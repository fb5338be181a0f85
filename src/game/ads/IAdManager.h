#pragma once

// How the ad policy drives an ads SDK. Every call is made on the main thread.
class IAdManager {
  public:
    virtual ~IAdManager() = default;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
    virtual void ShowBanner() = 0;
    virtual bool IsReadyInterstitial() = 0;
    virtual bool IsReadyRewarded() = 0;
    virtual bool isReadyBanner() = 0;
    // Takes the shown banner away and prepares a fresh one.
    virtual void HideBanner() = 0;
    // Cancels all pending retries.
    virtual void Dispose() = 0;
};
