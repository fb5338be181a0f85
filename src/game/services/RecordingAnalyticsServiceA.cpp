/*
 * Appends each service A call to the shared recorder's list, in call order.
 */
#include "game/services/RecordingAnalyticsServiceA.h"

RecordingAnalyticsServiceA::RecordingAnalyticsServiceA(std::shared_ptr<AnalyticsRecorder> recorder)
    : recorder_(std::move(recorder)) {}

void RecordingAnalyticsServiceA::LogEvent(std::string_view name) {
    recorder_->calls.push_back({'A', "LogEvent", std::string(name), false, {}});
}

void RecordingAnalyticsServiceA::LogEvent(std::string_view name,
                                          const std::vector<AnalyticsParameter>& parameters) {
    // The true marks that a parameter list was passed, even an empty one; the overload without
    // parameters records false.
    AnalyticsCall call{'A', "LogEvent", std::string(name), true, {}};
    for (const auto& p : parameters) call.args.emplace_back(p.name, p.value);
    recorder_->calls.push_back(std::move(call));
}
