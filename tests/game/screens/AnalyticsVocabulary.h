/*
 * Checks a finished recording of analytics calls against sets of permitted names. BootedGameRig
 * runs it from its destructor, so a test built on the rig gets the check without asking for it.
 * The failures are non-fatal, so one pass reports every unknown name; calls of kinds not tested
 * for here pass unchecked.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/AnalyticsParam.h"
#include "game/services/AnalyticsRecorder.h"
#include "game/ui/UIPanelConfig.h"

// Every flow's analytics must keep to the game's vocabulary: the known event
// keys and parameter names, pages named by the panel configurations' tags,
// levels by their number. Checked at the end of every screen flow.
inline void ExpectOnlyKnownAnalytics(const AnalyticsRecorder& recorder) {
    // Listed by hand: a new event key has to be added here as well, or flows that log it will
    // fail.
    const std::set<std::string, std::less<>> events = {
        std::string(AnalyticsEvent::AllPage),           std::string(AnalyticsEvent::AllButton),
        std::string(AnalyticsEvent::PassLevel),         std::string(AnalyticsEvent::PassLevelStar),
        std::string(AnalyticsEvent::ChangMusic),        std::string(AnalyticsEvent::ChangSound),
        std::string(AnalyticsEvent::ShowBannerSuccess), std::string(AnalyticsEvent::ShowBannerFail),
        std::string(AnalyticsEvent::ShowInterstitialFail),
        std::string(AnalyticsEvent::ShowInterstitialSuccess),
        std::string(AnalyticsEvent::ShowRewardedAll),   std::string(AnalyticsEvent::ShowRewardedFail),
        std::string(AnalyticsEvent::ShowRewardedSuccess),
        std::string(AnalyticsEvent::ShowRewardedComplete),
        std::string(AnalyticsEvent::ShowadSuccess),     std::string(AnalyticsEvent::ShowadComplete)};
    const std::set<std::string, std::less<>> params = {
        std::string(AnalyticsParam::Position), std::string(AnalyticsParam::LevelId),
        std::string(AnalyticsParam::Day),      std::string(AnalyticsParam::Enable),
        std::string(AnalyticsParam::FailStatus), std::string(AnalyticsParam::AdPosition)};
    std::set<std::string, std::less<>> pages;
    // Page names come from the configurations themselves, so a new panel needs no change here. The
    // resource root must still be set at this point, and a file that does not load adds no tag,
    // which makes its page unknown.
    for (const auto& file : engine::Resources::ListFolder("UIPanel/Config", {".json"}))
        if (auto config = UIPanelConfig::LoadResource(file)) pages.insert(config->tag);
    // Accepts "12" but not "", "-1" or "Level 3". The characters go in as unsigned char because
    // std::isdigit is undefined for negative values.
    auto isNumber = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    for (const AnalyticsCall& c : recorder.calls) {
        if (c.call == "LogEvent" || c.call == "OnEvent") {
            EXPECT_TRUE(events.count(c.name)) << c.service << " " << c.call << ": unknown event '" << c.name << "'";
            for (const auto& [name, value] : c.args) {
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test: a name beginning with CasePrefix passes whatever follows it.
                bool known = params.count(name) ||
                             name.rfind(std::string(AnalyticsParam::CasePrefix), 0) == 0;
                EXPECT_TRUE(known) << c.name << ": unknown parameter '" << name << "'";
            }
        } else if (c.call == "OnPageStart" || c.call == "OnPageEnd") {
            EXPECT_TRUE(pages.count(c.name)) << c.call << ": unknown page '" << c.name << "'";
        } else if (c.call == "StartLevel" || c.call == "FinishLevel" || c.call == "FailLevel") {
            EXPECT_TRUE(isNumber(c.name)) << c.call << ": level '" << c.name << "' is not its number";
        }
    }
}
