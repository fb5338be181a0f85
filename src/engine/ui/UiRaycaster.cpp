/*
 * Forwards each pointer query to the UiSystem it was built with.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/ui/UiSystem.h"

namespace engine {

GameObject* UiRaycaster::Raycast(Vec2 screenPx) {
    return ui_.Raycast(screenPx);
}

}  // namespace engine
