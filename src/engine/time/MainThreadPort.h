#pragma once
#include <functional>
#include <mutex>

#include "engine/time/MainThreadQueue.h"

namespace engine {

// Lets other threads hand work to a main thread whose owner may go first:
// once closed, posts are dropped. Shared between the owner and the handlers
// it gives away.
class MainThreadPort {
  public:
    explicit MainThreadPort(MainThreadQueue& queue) : queue_(&queue) {}

    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        if (queue_) queue_->Post(std::move(work));
    }
    void Close() {
        std::lock_guard lock(mutex_);
        queue_ = nullptr;
    }

  private:
    std::mutex mutex_;
    MainThreadQueue* queue_;
};

}  // namespace engine
