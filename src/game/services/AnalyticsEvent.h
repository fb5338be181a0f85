/*
 * Names the event keys as compile-time text, so that senders share one spelling and a mistyped
 * name fails to compile. The views point at string literals and stay valid for the whole run.
 */
#pragma once
#include <string_view>

// Every event key sent to both analytics services.
struct AnalyticsEvent {
    static constexpr std::string_view AllPage = "all_page";
    static constexpr std::string_view AllButton = "all_button";
    static constexpr std::string_view PassLevel = "pass_level";
    // The parameter name carries the case here: UseStar(3, 2) sends case3 with the value "2".
    static constexpr std::string_view PassLevelStar = "pass_level_star";
    // The service's dashboards know these keys as they are, typo included.
    static constexpr std::string_view ChangMusic = "chang_music";
    static constexpr std::string_view ChangSound = "chang_sound";
    static constexpr std::string_view ShowBannerSuccess = "showBanner_success";
    static constexpr std::string_view ShowBannerFail = "showBanner_fail";
    static constexpr std::string_view ShowInterstitialFail = "showInterstitial_fail";
    static constexpr std::string_view ShowInterstitialSuccess = "showInterstitial_success";
    static constexpr std::string_view ShowRewardedAll = "showRewarded_all";
    static constexpr std::string_view ShowRewardedFail = "showRewarded_fail";
    static constexpr std::string_view ShowRewardedSuccess = "showRewarded_success";
    static constexpr std::string_view ShowRewardedComplete = "showRewarded_complete";
    // Spelling varies between keys, as in showad_success beside showRewarded_success; use the
    // constants instead of retyping the text.
    static constexpr std::string_view ShowadSuccess = "showad_success";
    static constexpr std::string_view ShowadComplete = "showad_complete";
};
