#pragma once
#include <string>
#include <utility>
#include <vector>

// One call that reached a recording analytics service, as a test reads it.
struct AnalyticsCall {
    char service = 'A';  // 'A' or 'B'
    std::string call;    // the interface method, e.g. "LogEvent", "OnPageStart"
    std::string name;    // event name, page or level; empty for Start and SetLogEnabled
    // Whether the form with parameters was called (an empty list still counts).
    bool withArgs = false;
    std::vector<std::pair<std::string, std::string>> args;

    bool operator==(const AnalyticsCall&) const = default;
};
