#pragma once
#include <functional>
#include <utility>
#include <vector>

// A one-shot stream: emits one empty value, then is done. A subscriber that
// comes after the value hears it at once. Main thread only.
class RemoteConfigStream {
  public:
    void Subscribe(std::function<void()> fn) {
        if (done_) {
            if (fn) fn();
            return;
        }
        subscribers_.push_back(std::move(fn));
    }
    // Later calls do nothing.
    void Emit() {
        if (done_) return;
        done_ = true;
        auto subscribers = std::move(subscribers_);
        subscribers_.clear();
        for (auto& fn : subscribers)
            if (fn) fn();
    }
    bool done() const { return done_; }

  private:
    bool done_ = false;
    std::vector<std::function<void()>> subscribers_;
};
