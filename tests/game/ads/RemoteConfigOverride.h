/*
 * Lets a test change remote config values in the RemoteConfigManager singleton and undoes the
 * changes when the object goes out of scope. The constructor copies four fields, the setters write
 * straight to the singleton, and Reset or the destructor writes the copy back. The copy is taken
 * once, so Reset returns to the values at construction.
 */
#pragma once
#include <cstdint>

#include "game/services/RemoteConfigManager.h"

// Sets remote values for one test, as a fetch would, and puts the initial
// values back afterwards.
class RemoteConfigOverride {
  public:
    RemoteConfigOverride() : saved_(Snapshot()) {}
    ~RemoteConfigOverride() { Restore(saved_); }
    void Reset() { Restore(saved_); }

    void ShowInterstitialCountReallyShow(int32_t n) {
        Config().showInterstitialCountReallyShow = n;
    }
    void InterstitialAdOffsetTime(int32_t ms) { Config().interstitialAdOffsetTime = ms; }
    void ShowInterstitialAd(bool on) { Config().showInterstitialAd = on; }

  private:
    struct Values {
        int32_t minAvailableVersionCode, interstitialAdOffsetTime;
        bool showInterstitialAd;
        int32_t showInterstitialCountReallyShow;
    };
    static RemoteConfigManager& Config() { return RemoteConfigManager::Instance(); }
    static Values Snapshot() {
        auto& c = Config();
        // The braces fill Values by position, so this order must follow the order in which its
        // fields are declared.
        return {c.minAvailableVersionCode, c.interstitialAdOffsetTime, c.showInterstitialAd,
                c.showInterstitialCountReallyShow};
    }
    static void Restore(const Values& v) {
        auto& c = Config();
        c.minAvailableVersionCode = v.minAvailableVersionCode;
        c.interstitialAdOffsetTime = v.interstitialAdOffsetTime;
        c.showInterstitialAd = v.showInterstitialAd;
        c.showInterstitialCountReallyShow = v.showInterstitialCountReallyShow;
    }

    Values saved_;
};
