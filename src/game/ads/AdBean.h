#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the ad policy allows.
struct AdBean {
    AdBean(bool showBannerAd, bool showInterstitialAd, bool showRewardedAd,
           int32_t interstitialAdOffsetTime, std::vector<std::string> blockAdVersionName)
        : showBannerAd(showBannerAd),
          showInterstitialAd(showInterstitialAd),
          showRewardedAd(showRewardedAd),
          interstitialAdOffsetTime(interstitialAdOffsetTime),
          blockAdVersionName(std::move(blockAdVersionName)) {}

    bool showBannerAd;
    bool showInterstitialAd;
    bool showRewardedAd;
    int32_t interstitialAdOffsetTime;  // length of the interstitial pause, ms
    // Version names for which every advertisement is refused.
    std::vector<std::string> blockAdVersionName;
};
