#pragma once
#include <string_view>

// The "fail_status" details of the advertisement events.
struct AdFailStatus {
    static constexpr std::string_view NoData = "no_data";
    static constexpr std::string_view BlockAdVersion = "block_ad_version";
    static constexpr std::string_view CloseBannerAd = "close_banner_ad";
    static constexpr std::string_view CloseInterstitialAd = "close_interstitial_ad";
    static constexpr std::string_view CloseRewardedAd = "close_rewarded_ad";
    static constexpr std::string_view OffsetTimeFalse = "offset_time_false";
    static constexpr std::string_view NoAd = "no_ad";
    static constexpr std::string_view Unknown = "unknown";
    // A rewarded advertisement closed without its reward.
    static constexpr std::string_view Close = "close";
};
