/*
 * Declares the desktop form of service A, which shares ownership of its AnalyticsFileWriter, so
 * the writer lives at least as long as this service and can serve other holders at the same time.
 */
#pragma once
#include <memory>

#include "game/services/AnalyticsFileWriter.h"
#include "game/services/IAnalyticsServiceA.h"

// Desktop service A: appends each event to "analytics/service-a.jsonl".
class DesktopAnalyticsServiceA : public IAnalyticsServiceA {
  public:
    static constexpr const char* kFileName = "service-a.jsonl";

    explicit DesktopAnalyticsServiceA(std::shared_ptr<AnalyticsFileWriter> writer);

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;

  private:
    std::shared_ptr<AnalyticsFileWriter> writer_;
};
