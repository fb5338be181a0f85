/*
 * Appends each service B call to the shared recorder's list, tagged 'B', so its calls and those of
 * service A can be compared in one order. Calls that carry just a name go through Record; the
 * others build their entry with arguments themselves.
 */
#include "game/services/RecordingAnalyticsServiceB.h"

RecordingAnalyticsServiceB::RecordingAnalyticsServiceB(std::shared_ptr<AnalyticsRecorder> recorder)
    : recorder_(std::move(recorder)) {}

void RecordingAnalyticsServiceB::Start(std::string_view appKey, std::string_view channelId) {
    // The key is recorded as given, unlike in the desktop service, which writes only a mark for
    // it.
    recorder_->calls.push_back(
        {'B',
         "Start",
         "",
         true,
         {{"appKey", std::string(appKey)}, {"channel", std::string(channelId)}}});
}

void RecordingAnalyticsServiceB::SetLogEnabled(bool enabled) {
    recorder_->calls.push_back(
        {'B', "SetLogEnabled", "", true, {{"enabled", enabled ? "True" : "False"}}});
}

void RecordingAnalyticsServiceB::OnEvent(std::string_view key) {
    Record("OnEvent", key);
}

void RecordingAnalyticsServiceB::OnEvent(std::string_view key, const EventArgs& map) {
    // True even for an empty map, which keeps this overload distinct from OnEvent with a key
    // alone.
    recorder_->calls.push_back({'B', "OnEvent", std::string(key), true, map.entries()});
}

void RecordingAnalyticsServiceB::OnPageStart(std::string_view page) {
    Record("OnPageStart", page);
}
void RecordingAnalyticsServiceB::OnPageEnd(std::string_view page) {
    Record("OnPageEnd", page);
}
void RecordingAnalyticsServiceB::StartLevel(std::string_view level) {
    Record("StartLevel", level);
}
void RecordingAnalyticsServiceB::FinishLevel(std::string_view level) {
    Record("FinishLevel", level);
}
void RecordingAnalyticsServiceB::FailLevel(std::string_view level) {
    Record("FailLevel", level);
}

void RecordingAnalyticsServiceB::Record(std::string call, std::string_view name) {
    recorder_->calls.push_back({'B', std::move(call), std::string(name), false, {}});
}
