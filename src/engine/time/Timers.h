#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;

enum class TimeKind { Scaled, Unscaled };

// Disposing the handle (or dropping the last copy with Cancel) stops the timer.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
    void Dispose() {
        if (cancelled_) *cancelled_ = true;
    }
    bool Active() const { return cancelled_ && !*cancelled_; }

private:
    std::shared_ptr<bool> cancelled_;
};

// One-shot timers on the world's scaled or unscaled clock. A timer bound to an
// owner never fires after the owner is deleted.
class Timers {
public:
    TimerHandle After(double seconds, std::function<void()> fn, TimeKind kind = TimeKind::Scaled,
                      const Object* owner = nullptr);
    // Fires timers whose time has come, earliest first; called once per frame.
    void Advance(double scaledNow, double unscaledNow);
    size_t Count() const { return timers_.size(); }

private:
    struct Entry {
        double due;
        TimeKind kind;
        uint64_t seq;
        std::function<void()> fn;
        std::shared_ptr<bool> cancelled;
        std::weak_ptr<void> owner;
        bool bound;
    };
    std::vector<Entry> timers_;
    double scaledNow_ = 0, unscaledNow_ = 0;
    uint64_t seq_ = 0;
};

}  // namespace engine
