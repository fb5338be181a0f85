#pragma once
#include "engine/scene/Math.h"

namespace engine {

class GameObject;

// One pointer (mouse or a touch) as the UI and scene objects receive it.
// Positions are in window pixels with y pointing down, as SDL reports them.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the last event
    Vec2 worldPosition;  // position through the main camera, for scene objects
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // the object that received the press
};

}  // namespace engine
