#pragma once
#include <string_view>

// Parameter names of the analytics events, and the way values are written.
struct AnalyticsParam {
    static constexpr std::string_view Position = "position";
    static constexpr std::string_view LevelId = "levelId";
    static constexpr std::string_view Day = "day";
    static constexpr std::string_view Enable = "enable";
    static constexpr std::string_view FailStatus = "fail_status";
    static constexpr std::string_view AdPosition = "adPosition";
    // "case" followed by the case index: case3.
    static constexpr std::string_view CasePrefix = "case";

    // "all_page" position: this followed directly by the panel's configuration tag.
    static constexpr std::string_view PageEnteredPrefix = "进入";

    static constexpr std::string_view True = "True";
    static constexpr std::string_view False = "False";
    static constexpr std::string_view BoolText(bool value) { return value ? True : False; }
};
