#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// A value's change notification. Widgets subscribe while shown; a listener may
// unsubscribe itself (or another) while it is raised, and one subscribed
// during a raise hears the next one.
template <class T>
class ChangeEvent {
public:
    using Listener = std::function<void(T)>;

    // Returns the id to unsubscribe with.
    int Subscribe(Listener fn) {
        listeners_.emplace_back(next_, std::move(fn));
        return next_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    bool HasSubscribers() const { return !listeners_.empty(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(T value) {
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (const auto& l : listeners_) ids.push_back(l.first);
        for (int id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                   [id](const auto& l) { return l.first == id; });
            if (it == listeners_.end()) continue;
            Listener fn = it->second;  // survives the listener removing itself
            fn(value);
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};
