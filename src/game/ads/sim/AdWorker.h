#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The simulated network's own thread: runs posted tasks in order of their
// due time (then of posting). Tasks still queued at destruction are dropped;
// the destructor joins the thread.
class AdWorker {
  public:
    using Clock = std::chrono::steady_clock;

    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    void Post(std::function<void()> task, Clock::duration delay = Clock::duration::zero());
    // Blocks until every queued task has run (those with a delay too).
    // Must not be called from a task.
    void Flush();
    std::thread::id threadId() const { return thread_.get_id(); }

  private:
    friend struct AdWorkerTimer;  // the browser's timers, which run the tasks there
    struct Task {
        Clock::time_point due;
        uint64_t seq;
        std::function<void()> fn;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;
    uint64_t seq_ = 0;
    bool running_ = false;  // a task is being run
    bool stop_ = false;
    std::thread thread_;  // last: starts after the rest is built
};
