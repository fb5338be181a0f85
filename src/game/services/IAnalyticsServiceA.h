#pragma once
#include <string_view>
#include <vector>

#include "game/services/AnalyticsParameter.h"

// Analytics service A: an event name, alone or with an ordered list of named
// text parameters. Needs no start call. Never throws; a service that cannot
// deliver keeps that to itself.
class IAnalyticsServiceA {
  public:
    virtual ~IAnalyticsServiceA() = default;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};
