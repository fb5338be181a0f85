#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks, like Unity's UnityEvent. Listeners may add or remove
// listeners (themselves included) while it is being invoked: removed ones are
// not called any more, added ones wait for the next Invoke.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        int id = next_++;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (auto& l : listeners_) ids.push_back(l.first);
        for (int id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                   [id](auto& l) { return l.first == id; });
            if (it == listeners_.end()) continue;
            Listener fn = it->second;  // survives the listener removing itself
            fn(args...);
        }
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

}  // namespace engine
