#pragma once

namespace engine {

class RectTransform;

// Lays out a UI subtree now instead of before the next draw, so code can read
// the positions a grid gives its children in the same frame it filled it.
class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
