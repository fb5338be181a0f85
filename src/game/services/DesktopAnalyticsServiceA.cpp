/*
 * Turns service A calls into JSON fields and hands them to the shared writer, which adds the time
 * and writes the line.
 */
#include "game/services/DesktopAnalyticsServiceA.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

DesktopAnalyticsServiceA::DesktopAnalyticsServiceA(std::shared_ptr<AnalyticsFileWriter> writer)
    : writer_(std::move(writer)) {}

void DesktopAnalyticsServiceA::LogEvent(std::string_view name) {
    writer_->Append(kFileName, "logEvent", ordered_json{{"name", std::string(name)}});
}

void DesktopAnalyticsServiceA::LogEvent(std::string_view name,
                                        const std::vector<AnalyticsParameter>& parameters) {
    // Starting from an explicit array makes an empty parameter list come out as [], which still
    // differs from the form without parameters.
    ordered_json list = ordered_json::array();
    for (const auto& p : parameters)
        list.push_back(ordered_json{{"name", p.name}, {"value", p.value}});
    ordered_json fields;
    fields["name"] = std::string(name);
    fields["parameters"] = std::move(list);
    writer_->Append(kFileName, "logEvent", fields);
}
