#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

namespace engine {

// Work that runs off the main thread on the wall clock (a download) and hands
// its outcome to the main thread. A headless run, whose frames take no time,
// waits for it between frames, so the outcome lands at the same virtual moment
// on every run however busy the machine is; a window never waits.
class BackgroundWork {
  public:
    using Token = std::shared_ptr<void>;

    BackgroundWork();
    // Held while the work runs; dropping the last copy ends it. A token may
    // outlive this object.
    Token Begin();
    size_t InFlight() const;
    // Until nothing is in flight or `limit` has passed; true when idle. After
    // a wait runs out, later waits return at once until that work ends, so
    // work that never ends costs one wait, not one per frame.
    bool WaitIdle(std::chrono::milliseconds limit);

  private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable idle;
        size_t count = 0;
        bool gaveUp = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
