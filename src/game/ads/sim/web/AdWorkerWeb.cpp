// The browser's simulated-network worker: a page on a plain static host has no
// threads, so the tasks run on the main thread from browser timers, between
// frames, in the same order of due time (then of posting) as the desktop's.
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "game/ads/sim/AdWorker.h"

// A timer names its worker by a serial number, so a timer that fires after
// its worker is gone finds nothing instead of freed memory.
struct AdWorkerTimer {
    static std::map<uint64_t, AdWorker*>& Live() {
        static std::map<uint64_t, AdWorker*> live;
        return live;
    }
    static uint64_t& NextSerial() {
        static uint64_t next = 1;
        return next;
    }
    static void Fire(void* serial) {
        auto& live = Live();
        auto it = live.find(uint64_t(uintptr_t(serial)));
        if (it != live.end()) it->second->Run();
    }
};

namespace {
uint64_t SerialOf(const AdWorker* w) {
    for (auto& [serial, worker] : AdWorkerTimer::Live())
        if (worker == w) return serial;
    return 0;
}
}  // namespace

AdWorker::AdWorker() {
    AdWorkerTimer::Live()[AdWorkerTimer::NextSerial()++] = this;
}

AdWorker::~AdWorker() {
    AdWorkerTimer::Live().erase(SerialOf(this));
    stop_ = true;
}

void AdWorker::Post(std::function<void()> task, Clock::duration delay) {
    delay = std::max(delay, Clock::duration::zero());
    tasks_.push_back(Task{Clock::now() + delay, seq_++, std::move(task)});
    double ms = std::chrono::duration<double, std::milli>(delay).count();
    emscripten_set_timeout(AdWorkerTimer::Fire, ms,
                           reinterpret_cast<void*>(uintptr_t(SerialOf(this))));
}

void AdWorker::Flush() {
    // Nothing else can run them meanwhile: run them all now, in order.
    while (!tasks_.empty() && !stop_ && !running_) {
        const Clock::time_point now = Clock::now();
        for (Task& t : tasks_) t.due = std::min(t.due, now);
        Run();
    }
}

// Runs the tasks that are due, earliest first; a task may post more.
void AdWorker::Run() {
    if (running_) return;
    while (!stop_) {
        auto next =
            std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
                return a.due != b.due ? a.due < b.due : a.seq < b.seq;
            });
        if (next == tasks_.end() || next->due > Clock::now()) break;
        std::function<void()> fn = std::move(next->fn);
        tasks_.erase(next);
        running_ = true;
        fn();
        fn = nullptr;
        running_ = false;
    }
    // A timer that fired a little early: look again when the next one is due.
    if (!stop_ && !tasks_.empty()) {
        auto next = std::min_element(tasks_.begin(), tasks_.end(),
                                     [](const Task& a, const Task& b) { return a.due < b.due; });
        double ms = std::chrono::duration<double, std::milli>(next->due - Clock::now()).count();
        emscripten_set_timeout(AdWorkerTimer::Fire, std::max(ms, 0.0) + 1,
                               reinterpret_cast<void*>(uintptr_t(SerialOf(this))));
    }
}
