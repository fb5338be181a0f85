/*
 * Stores a changed enabled flag, then has the world react.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace engine {

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    world().Refresh(*this);
}

}  // namespace engine
