/*
 * Holds shared paths, test switches and dialog result codes, with each code convertible to a name
 * and back.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

class GlobalConstant {
public:
    static constexpr std::string_view UI_PANEL_CONFIG_DIR = "UIPanel/Config";
    static constexpr std::string_view TOAST = "Prefabs/Toast";

    enum class ResultPause { Home = 0, Restart = 1 };
    enum class ResultTip { Skip = 0, AdTip = 1 };

    static constexpr bool TEST_MODE = false;
    static constexpr bool TEST_REMOTE_CONFIG_ENABLE = false;

    // A result code travels by its name as the first pop argument.
    static std::string Name(ResultPause r) { return r == ResultPause::Home ? "Home" : "Restart"; }
    static std::string Name(ResultTip r) { return r == ResultTip::Skip ? "Skip" : "AdTip"; }
    // The match is exact and case-sensitive: "Restart" gives Restart, while "restart" or an empty
    // string gives none, so callers must handle the missing value. The literals must stay equal to
    // those in Name, or a sent result will not be recognised.
    static std::optional<ResultPause> ParseResultPause(std::string_view s) {
        if (s == "Home") return ResultPause::Home;
        if (s == "Restart") return ResultPause::Restart;
        return std::nullopt;
    }
    static std::optional<ResultTip> ParseResultTip(std::string_view s) {
        if (s == "Skip") return ResultTip::Skip;
        if (s == "AdTip") return ResultTip::AdTip;
        return std::nullopt;
    }
};
