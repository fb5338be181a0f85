#pragma once
#include <memory>
#include <string>

#include "game/services/AnalyticsFileWriter.h"
#include "game/services/IAnalyticsServiceB.h"

// Desktop service B: appends each report to "analytics/service-b.jsonl". With
// its logging switch on it also echoes each report to the engine log, as the
// real service's debug log would. The application key is never written out.
class DesktopAnalyticsServiceB : public IAnalyticsServiceB {
  public:
    static constexpr const char* kFileName = "service-b.jsonl";

    explicit DesktopAnalyticsServiceB(std::shared_ptr<AnalyticsFileWriter> writer);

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
    void Write(const std::string& call, const nlohmann::ordered_json& fields) noexcept;

    std::shared_ptr<AnalyticsFileWriter> writer_;
    bool logEnabled_ = false;
};
