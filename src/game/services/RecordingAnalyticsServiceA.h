#pragma once
#include <memory>

#include "game/services/AnalyticsRecorder.h"
#include "game/services/IAnalyticsServiceA.h"

// Test stand-in for service A: writes each call into the shared journal.
class RecordingAnalyticsServiceA : public IAnalyticsServiceA {
  public:
    explicit RecordingAnalyticsServiceA(std::shared_ptr<AnalyticsRecorder> recorder);

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;

  private:
    std::shared_ptr<AnalyticsRecorder> recorder_;
};
