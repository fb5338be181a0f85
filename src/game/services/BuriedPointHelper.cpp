/*
 * Shapes the game's shared events and passes them to both analytics services. The specific methods
 * build their parameters and end in Event, which sends to B, then A, and turns any exception into
 * a warning. PassLevel also keeps a stored list of level ids, so that a repeated pass is not sent
 * again.
 */
#include "game/services/BuriedPointHelper.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/LogUtils.h"
#include "game/core/PrefsKeys.h"
#include "game/core/PrefsUtil.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/AnalyticsParam.h"
#include "game/services/DayManager.h"

void BuriedPointHelper::Init() {
    auto& b = Analytics::B();
    b.Start(build::kAnalyticsBAppKey, CHANNEL_ID);
    b.SetLogEnabled(build::kDebugBuild);
}

void BuriedPointHelper::Event(std::string_view key, const EventArgs& args) {
    // Analytics never stops the game: whatever a service throws stays here.
    try {
        if (!args.empty()) {
            // B and A share one try block: if B throws, A does not get this event either.
            Analytics::B().OnEvent(key, args);
            // Service A takes its own parameter type, so the pairs are rebuilt in the same order.
            std::vector<AnalyticsParameter> parameters;
            parameters.reserve(args.size());
            for (const auto& [name, value] : args) parameters.push_back({name, value});
            Analytics::A().LogEvent(key, parameters);
        } else {
            Analytics::B().OnEvent(key);
            Analytics::A().LogEvent(key);
        }
    } catch (...) {
        engine::Log::Warning("Analytics: event \"" + std::string(key) + "\" could not be sent");
    }
}

void BuriedPointHelper::AllPage(std::string_view position) {
    LogUtils::Log("event -- key: all_page  position: " + std::string(position));
    Event(AnalyticsEvent::AllPage, {{AnalyticsParam::Position, position}});
}

void BuriedPointHelper::AllButtonClick(std::string_view position) {
    LogUtils::Log("event -- key: all_button  position: " + std::string(position));
    Event(AnalyticsEvent::AllButton, {{AnalyticsParam::Position, position}});
}

void BuriedPointHelper::PassLevel(std::string_view id) {
    std::string levelId(id);
    // The pass list is stored joined with ","; such an id could never be
    // found again and would be reported on every pass.
    if (levelId.empty() || levelId.find(',') != std::string::npos) {
        engine::Log::Warning("BuriedPointHelper: level id \"" + levelId +
                             "\" cannot be kept in \"pass_level\"; pass not reported");
        return;
    }
    std::vector<std::string> passed = PrefsUtil::GetStringList(PrefsKeys::PassLevel);
    // With 1 and 2 stored, a pass of 2 ends here, while a pass of 3 stores 1, 2, 3 and goes on to
    // report.
    if (std::find(passed.begin(), passed.end(), levelId) != passed.end()) return;
    passed.push_back(levelId);
    // The id is stored before the event is sent, so an event that fails to go out is not tried
    // again on the next pass.
    PrefsUtil::SetStringList(PrefsKeys::PassLevel, passed);
    LogUtils::Log("event -- key: pass_level  levelId: " + levelId);
    // The tag joins the first-open date and the day of play: first opened on 5 March 2024 and now
    // on day 3, it reads "20240305-3".
    std::string day = DayManager::Instance().GetDateAndDayTag();
    Event(AnalyticsEvent::PassLevel,
          {{AnalyticsParam::LevelId, levelId}, {AnalyticsParam::Day, day}});
}

void BuriedPointHelper::UseStar(int caseIndex, int useStarIndex) {
    // The case index goes into the parameter name and the star index into its value: indexes 3 and
    // 2 give case3 = "2".
    std::string caseName = std::string(AnalyticsParam::CasePrefix) + std::to_string(caseIndex);
    std::string star = std::to_string(useStarIndex);
    LogUtils::Log("event -- key: pass_level_star  " + caseName + ": " + star);
    Event(AnalyticsEvent::PassLevelStar, {{caseName, star}});
}
