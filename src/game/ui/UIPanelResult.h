#pragma once
#include <functional>
#include <vector>

#include "game/core/ObjectArray.h"

// How a pushed panel ended: its subscribers hear the arguments of the pop.
// One result belongs to one panel instance for its whole life.
class UIPanelResult {
  public:
    using OnPop = std::function<void(const ObjectArray& args)>;

    // Subscribers, called in subscription order; never cleared.
    std::vector<OnPop> onPop;

    // Calls the subscribers of the moment with args. One that subscribes
    // during the call waits for the next pop.
    void Pop(const ObjectArray& args) const;
};
