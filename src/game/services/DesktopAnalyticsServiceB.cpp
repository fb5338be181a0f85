/*
 * Turns each analytics call into a call name plus a small JSON object and passes both to Write,
 * which appends them to the service's file through the shared writer. Field order is kept by
 * ordered_json. SetLogEnabled controls whether Write also echoes the record to the engine log; the
 * file gets it either way.
 */
#include "game/services/DesktopAnalyticsServiceB.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

using nlohmann::ordered_json;

namespace {
// Stands in the file for the application key: whether one was given, never its text.
const char* KeyMark(std::string_view appKey) {
    return appKey.empty() ? "" : "<hidden>";
}
}  // namespace

DesktopAnalyticsServiceB::DesktopAnalyticsServiceB(std::shared_ptr<AnalyticsFileWriter> writer)
    : writer_(std::move(writer)) {}

void DesktopAnalyticsServiceB::Start(std::string_view appKey, std::string_view channelId) {
    Write("start", ordered_json{{"appKey", KeyMark(appKey)}, {"channel", std::string(channelId)}});
}

void DesktopAnalyticsServiceB::SetLogEnabled(bool enabled) {
    // Set before Write, so the call that turns logging on is itself echoed and the one that turns
    // it off is not.
    logEnabled_ = enabled;
    Write("setLogEnabled", ordered_json{{"enabled", enabled}});
}

void DesktopAnalyticsServiceB::OnEvent(std::string_view key) {
    Write("onEvent", ordered_json{{"key", std::string(key)}});
}

void DesktopAnalyticsServiceB::OnEvent(std::string_view key, const EventArgs& map) {
    // Starting from an explicit object makes an empty map come out as {} instead of null.
    ordered_json object = ordered_json::object();
    for (const auto& [name, value] : map) object[name] = value;
    ordered_json fields;
    fields["key"] = std::string(key);
    fields["map"] = std::move(object);
    Write("onEvent", fields);
}

void DesktopAnalyticsServiceB::OnPageStart(std::string_view page) {
    Write("onPageStart", ordered_json{{"page", std::string(page)}});
}

void DesktopAnalyticsServiceB::OnPageEnd(std::string_view page) {
    Write("onPageEnd", ordered_json{{"page", std::string(page)}});
}

void DesktopAnalyticsServiceB::StartLevel(std::string_view level) {
    Write("startLevel", ordered_json{{"level", std::string(level)}});
}

void DesktopAnalyticsServiceB::FinishLevel(std::string_view level) {
    Write("finishLevel", ordered_json{{"level", std::string(level)}});
}

void DesktopAnalyticsServiceB::FailLevel(std::string_view level) {
    Write("failLevel", ordered_json{{"level", std::string(level)}});
}

// Append stands outside the try, so in this noexcept method it has to keep its own exceptions in.
// The dump uses the replace handler because the default one throws on text that is not valid
// UTF-8.
void DesktopAnalyticsServiceB::Write(const std::string& call, const ordered_json& fields) noexcept {
    writer_->Append(kFileName, call, fields);
    if (!logEnabled_) return;
    try {
        engine::Log::Info("[analytics-b] " + call + " " +
                          fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (...) {
        // Only memory can run out here; the echo is a debug aid.
    }
}
