#pragma once
#include <string_view>

#include "engine/scene/Math.h"

namespace engine {

class GameObject;
class World;

// Taps and drags UI objects through the real pointer routing (raycasters,
// canvas groups, handlers), for tests and the headless host's scripts. The
// events are delivered at once, without waiting for a frame.
class UiTestDriver {
  public:
    static constexpr int kPointerId = 9001;

    explicit UiTestDriver(World& world) : world_(world) {}

    // Press and release at the centre of the object's rectangle. False, with a
    // log line, when the object is inactive, not under a canvas, or something
    // else is on top at that point (the tap still happens, as a player's would).
    bool Click(GameObject& obj);
    // The object by its path from the scene root ("Canvas/Panel/btClose").
    bool ClickPath(std::string_view path);
    static bool ClickPath(World& world, std::string_view path);

    void Press(Vec2 screenPx);
    void Move(Vec2 screenPx);
    void Release(Vec2 screenPx);
    bool Press(GameObject& obj);
    void Release(GameObject& obj);
    // Press at from, move to `to` in `steps` moves with one frame of
    // frameSeconds after each, release there.
    void Drag(Vec2 from, Vec2 to, int steps, double frameSeconds);

    // The centre of the object's rectangle in window pixels; false when it
    // is not under a canvas.
    bool ScreenCenter(GameObject& obj, Vec2& out);

  private:
    bool Reaches(GameObject& obj, Vec2 at, bool report);

    World& world_;
};

}  // namespace engine
