#pragma once
#include <string_view>
#include <vector>

#include "game/services/AnalyticsCall.h"

// The journal that both recording services write into, so that a test sees
// the order across services as well as within each.
class AnalyticsRecorder {
  public:
    std::vector<AnalyticsCall> calls;

    std::vector<AnalyticsCall> Of(char service) const {
        std::vector<AnalyticsCall> out;
        for (const auto& c : calls)
            if (c.service == service) out.push_back(c);
        return out;
    }
    // Calls of one method with one name (event, page or level), any service.
    std::vector<AnalyticsCall> Find(std::string_view call, std::string_view name) const {
        std::vector<AnalyticsCall> out;
        for (const auto& c : calls)
            if (c.call == call && c.name == name) out.push_back(c);
        return out;
    }
    void Clear() { calls.clear(); }
};
