#include "game/ui/UIPanelResult.h"

void UIPanelResult::Pop(const ObjectArray& args) const {
    // A copy: subscribers may subscribe, or push and pop panels, while we walk.
    std::vector<OnPop> subscribers = onPop;
    for (const auto& fn : subscribers)
        if (fn) fn(args);
}
