#include "game/ads/sim/AdWorker.h"

#include <algorithm>

AdWorker::AdWorker() : thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdWorker::Post(std::function<void()> task, Clock::duration delay) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(Task{Clock::now() + delay, seq_++, std::move(task)});
    }
    wake_.notify_all();
}

void AdWorker::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (tasks_.empty() && !running_); });
}

void AdWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (tasks_.empty()) {
            idle_.notify_all();
            wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
            continue;
        }
        auto next =
            std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
                return a.due != b.due ? a.due < b.due : a.seq < b.seq;
            });
        if (next->due > Clock::now()) {
            // A copy: the wait lets go of the lock, and a Post that grows the
            // list meanwhile frees the element the iterator points at.
            const Clock::time_point due = next->due;
            // Woken early by a new task or the stop; look again either way.
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> fn = std::move(next->fn);
        tasks_.erase(next);
        running_ = true;
        lock.unlock();
        fn();
        fn = nullptr;  // captures go on this thread, before the next look
        lock.lock();
        running_ = false;
    }
    idle_.notify_all();
}
