#pragma once
#include <string_view>

#include "game/services/EventArgs.h"

// Analytics service B: started with the application key and a channel id; has
// its own logging switch; takes events with a text map, page begin and end,
// and level start, finish and fail. Never throws.
class IAnalyticsServiceB {
  public:
    virtual ~IAnalyticsServiceB() = default;
    virtual void Start(std::string_view appKey, std::string_view channelId) = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void OnEvent(std::string_view key) = 0;
    virtual void OnEvent(std::string_view key, const EventArgs& map) = 0;
    virtual void OnPageStart(std::string_view page) = 0;
    virtual void OnPageEnd(std::string_view page) = 0;
    virtual void StartLevel(std::string_view level) = 0;
    virtual void FinishLevel(std::string_view level) = 0;
    virtual void FailLevel(std::string_view level) = 0;
};
