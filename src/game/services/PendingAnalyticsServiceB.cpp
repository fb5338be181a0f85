/*
 * Queues calls for service B until it has been started, then passes them straight through. The
 * reporting methods wrap their arguments in a Call and give it to Send, which holds or delivers
 * it; Deliver is the one place where the inner service is called.
 */
#include "game/services/PendingAnalyticsServiceB.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"

PendingAnalyticsServiceB::PendingAnalyticsServiceB(std::unique_ptr<IAnalyticsServiceB> inner)
    : inner_(std::move(inner)) {}

// B is started first, then the held calls follow in the order they came. A repeated Start still
// reaches B but has nothing held to deliver. The lambda may capture views because it runs before
// this method returns.
void PendingAnalyticsServiceB::Start(std::string_view appKey, std::string_view channelId) {
    // The key is only passed through; it never reaches a log line.
    Deliver([appKey, channelId](IAnalyticsServiceB& b) { b.Start(appKey, channelId); });
    if (started_) return;
    started_ = true;
    // Moved to a local list, so nothing that happens during delivery can change the list being
    // walked.
    std::vector<Call> held = std::move(held_);
    held_.clear();
    for (const auto& call : held) Deliver(call);
}

void PendingAnalyticsServiceB::SetLogEnabled(bool enabled) {
    Send([enabled](IAnalyticsServiceB& b) { b.SetLogEnabled(enabled); });
}

void PendingAnalyticsServiceB::OnEvent(std::string_view key) {
    // Copied into a string, since a held call can outlive the text the caller's view points to.
    Send([k = std::string(key)](IAnalyticsServiceB& b) { b.OnEvent(k); });
}

void PendingAnalyticsServiceB::OnEvent(std::string_view key, const EventArgs& map) {
    Send([k = std::string(key), map](IAnalyticsServiceB& b) { b.OnEvent(k, map); });
}

void PendingAnalyticsServiceB::OnPageStart(std::string_view page) {
    Send([p = std::string(page)](IAnalyticsServiceB& b) { b.OnPageStart(p); });
}

void PendingAnalyticsServiceB::OnPageEnd(std::string_view page) {
    Send([p = std::string(page)](IAnalyticsServiceB& b) { b.OnPageEnd(p); });
}

void PendingAnalyticsServiceB::StartLevel(std::string_view level) {
    Send([l = std::string(level)](IAnalyticsServiceB& b) { b.StartLevel(l); });
}

void PendingAnalyticsServiceB::FinishLevel(std::string_view level) {
    Send([l = std::string(level)](IAnalyticsServiceB& b) { b.FinishLevel(l); });
}

void PendingAnalyticsServiceB::FailLevel(std::string_view level) {
    Send([l = std::string(level)](IAnalyticsServiceB& b) { b.FailLevel(l); });
}

void PendingAnalyticsServiceB::Send(Call call) {
    if (started_) {
        Deliver(call);
        return;
    }
    // The first 10000 calls are kept; the 10001st is dropped with a warning and later ones
    // silently.
    if (held_.size() >= kMaxHeld) {
        if (!warnedFull_) {
            warnedFull_ = true;
            engine::Log::Warning("Analytics: service B has not started; " +
                                 std::to_string(kMaxHeld) +
                                 " reports are held, later ones are dropped");
        }
        return;
    }
    held_.push_back(std::move(call));
}

// Exceptions are caught per call, so one failing report does not stop the held ones after it.
// Without an inner service calls are dropped.
void PendingAnalyticsServiceB::Deliver(const Call& call) {
    if (!inner_) return;
    try {
        call(*inner_);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Analytics: service B failed a report: ") + e.what());
    } catch (...) {
        engine::Log::Warning("Analytics: service B failed a report");
    }
}
