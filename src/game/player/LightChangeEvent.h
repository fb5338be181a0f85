#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The bulb count's change notification with the new count. Widgets subscribe
// while enabled; a listener may unsubscribe itself (or another) while it is raised.
class LightChangeEvent {
  public:
    using Listener = std::function<void(int32_t)>;

    // Returns the id to unsubscribe with.
    int Subscribe(Listener fn) {
        listeners_.emplace_back(next_, std::move(fn));
        return next_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    bool HasSubscribers() const { return !listeners_.empty(); }

    void Invoke(int32_t value) {
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (const auto& l : listeners_) ids.push_back(l.first);
        for (int id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                   [id](const auto& l) { return l.first == id; });
            if (it == listeners_.end()) continue;
            Listener fn = it->second;  // the listener may unsubscribe while it runs
            fn(value);
        }
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};
