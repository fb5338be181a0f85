/*
 * Declares a service B that keeps no state of its own beyond a shared recorder, so whoever created
 * the recorder can read the calls after the service is gone. The recorder must not be null, as the
 * methods use it unchecked.
 */
#pragma once
#include <memory>

#include "game/services/AnalyticsRecorder.h"
#include "game/services/IAnalyticsServiceB.h"

// Test stand-in for service B: writes each call into the shared journal.
class RecordingAnalyticsServiceB : public IAnalyticsServiceB {
  public:
    explicit RecordingAnalyticsServiceB(std::shared_ptr<AnalyticsRecorder> recorder);

    void Start(std::string_view appKey, std::string_view channelId) override;
    void SetLogEnabled(bool enabled) override;
    void OnEvent(std::string_view key) override;
    void OnEvent(std::string_view key, const EventArgs& map) override;
    void OnPageStart(std::string_view page) override;
    void OnPageEnd(std::string_view page) override;
    void StartLevel(std::string_view level) override;
    void FinishLevel(std::string_view level) override;
    void FailLevel(std::string_view level) override;

  private:
    // Shared path for calls with a name and no arguments.
    void Record(std::string call, std::string_view name);
    std::shared_ptr<AnalyticsRecorder> recorder_;
};
