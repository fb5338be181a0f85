/*
 * Stamps a button's change with the current frame; a repeated state leaves the stamps alone.
 */
#include "engine/input/ButtonSet.h"

namespace engine {

void ButtonSet::Set(int i, bool held) {
    if (!Valid(i) || held_[i] == held) return;
    held_[i] = held;
    (held ? down_ : up_)[i] = frame_;
}

}  // namespace engine
