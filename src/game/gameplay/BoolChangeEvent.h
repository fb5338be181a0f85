#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// A switch's change notification with its new value. Dialogs subscribe while
// shown; a listener may unsubscribe itself while it is raised.
class BoolChangeEvent {
  public:
    using Listener = std::function<void(bool)>;

    // Returns the id to unsubscribe with.
    int Subscribe(Listener fn) {
        listeners_.emplace_back(next_, std::move(fn));
        return next_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    bool HasSubscribers() const { return !listeners_.empty(); }

    void Invoke(bool value) {
        std::vector<int> ids;
        for (const auto& l : listeners_) ids.push_back(l.first);
        for (int id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                   [id](const auto& l) { return l.first == id; });
            if (it == listeners_.end()) continue;
            Listener fn = it->second;
            fn(value);
        }
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};
