#pragma once
#include <cstdint>
#include <string_view>

#include "game/core/Singleton.h"

// The values that tune the game after release. Until a fetch replaces them,
// the built-in initial values below are the ones in effect.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
  public:
    // The service's parameter names.
    static constexpr std::string_view KeyMinAvailableVersionCode = "minAvailableVersionCode";
    static constexpr std::string_view KeyInterstitialAdOffsetTime = "interstitialAdOffsetTime";
    static constexpr std::string_view KeyShowInterstitialAd = "showInterstitialAd";
    static constexpr std::string_view KeyShowInterstitialCountReallyShow =
        "showInterstitialCountReallyShow";

    // What SetDefaults registers with the service (differs from the initial
    // values for the version code on purpose).
    static constexpr int64_t DefaultMinAvailableVersionCode = 1;
    static constexpr int64_t DefaultInterstitialAdOffsetTime = 40;
    static constexpr bool DefaultShowInterstitialAd = true;
    static constexpr int64_t DefaultShowInterstitialCountReallyShow = 0;

    int32_t InterstitialAdOffsetTime() const { return interstitialAdOffsetTime; }
    bool ShowInterstitialAd() const { return showInterstitialAd; }
    int32_t ShowInterstitialCountReallyShow() const { return showInterstitialCountReallyShow; }

  private:
    friend class Singleton<RemoteConfigManager>;
    friend class RemoteConfigOverride;  // tests set remote values through it
    RemoteConfigManager() = default;

    int32_t minAvailableVersionCode = 0;
    int32_t interstitialAdOffsetTime = 40;  // milliseconds of interstitial pause
    bool showInterstitialAd = true;
    int32_t showInterstitialCountReallyShow = 0;  // show every n-th interstitial
};
