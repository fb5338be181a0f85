#pragma once
#include <string_view>

// The "adPosition" texts that screens pass with an advertisement request.
struct AdPosition {
    static constexpr std::string_view StoreBulb = "商店获得灯泡";  // store grants a bulb
    static constexpr std::string_view GameTip = "游戏页面提示";    // game page tip
    // The position type both pass; it is not sent.
    static constexpr std::string_view TypeBulb = "灯泡";
};
