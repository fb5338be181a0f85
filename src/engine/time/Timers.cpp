#include "engine/time/Timers.h"

#include <algorithm>

#include "engine/scene/Object.h"

namespace engine {

TimerHandle Timers::After(double seconds, std::function<void()> fn, TimeKind kind, const Object* owner) {
    auto cancelled = std::make_shared<bool>(false);
    double now = kind == TimeKind::Scaled ? scaledNow_ : unscaledNow_;
    timers_.push_back(Entry{now + std::max(0.0, seconds), kind, seq_++, std::move(fn), cancelled,
                            owner ? owner->LifeToken() : std::weak_ptr<void>{}, owner != nullptr});
    return TimerHandle(cancelled);
}

void Timers::Advance(double scaledNow, double unscaledNow) {
    scaledNow_ = scaledNow;
    unscaledNow_ = unscaledNow;
    // Take the due ones out first: a firing timer may start new timers.
    std::vector<Entry> due;
    auto isDue = [&](const Entry& e) {
        if (*e.cancelled || (e.bound && e.owner.expired())) return true;
        return e.due <= (e.kind == TimeKind::Scaled ? scaledNow : unscaledNow);
    };
    auto split = std::stable_partition(timers_.begin(), timers_.end(), [&](const Entry& e) { return !isDue(e); });
    std::move(split, timers_.end(), std::back_inserter(due));
    timers_.erase(split, timers_.end());
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& e : due) {
        // Checked again here: an earlier timer of this batch may have cancelled
        // this one or destroyed its owner.
        if (*e.cancelled || (e.bound && e.owner.expired())) continue;
        *e.cancelled = true;
        e.fn();
    }
}

}  // namespace engine
