#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/services/IAnalyticsServiceB.h"

// Stands in front of service B and holds every call made before Start (the
// splash panel reports its page before the start-up sequence starts B), then
// delivers them in order right after Start. Also keeps any exception of the
// service away from the caller.
class PendingAnalyticsServiceB : public IAnalyticsServiceB {
  public:
    // A run in which B never starts must not grow without bound.
    static constexpr size_t kMaxHeld = 10000;

    explicit PendingAnalyticsServiceB(std::unique_ptr<IAnalyticsServiceB> inner);

    bool started() const { return started_; }
    size_t heldCount() const { return held_.size(); }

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
    using Call = std::function<void(IAnalyticsServiceB&)>;
    void Send(Call call);
    void Deliver(const Call& call);

    std::unique_ptr<IAnalyticsServiceB> inner_;
    std::vector<Call> held_;
    bool started_ = false;
    bool warnedFull_ = false;
};
