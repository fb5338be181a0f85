/*
 * Turns a tap or drag on a UI object into pointer events for the world's InputSystem. An object is
 * resolved to its centre in window pixels, checked against what UiSystem's raycast finds there,
 * and then pressed and released under kPointerId. Layout is brought up to date before a press, so
 * the point and the hit test see current rectangles.
 */
#include "engine/ui/UiTestDriver.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool UiTestDriver::ScreenCenter(GameObject& obj, Vec2& out) {
    auto* rt = obj.GetComponent<RectTransform>();
    if (!rt || !rt->rootCanvas()) return false;
    // Without this pass ScreenRect could reflect an earlier layout. A rectangle at x 10, y 20, 100
    // wide and 40 high gives the centre (60, 40).
    world_.System<UiSystem>().UpdateLayout();
    Rect r = rt->ScreenRect();
    out = {r.x + r.width / 2, r.y + r.height / 2};
    return true;
}

bool UiTestDriver::Reaches(GameObject& obj, Vec2 at, bool report) {
    GameObject* handler = PointerRouter::FindHandler(world_.System<UiSystem>().Raycast(at));
    // The tap counts when it lands on the object, inside it, or on the
    // handler that the object's own taps bubble up to.
    for (GameObject* o = handler; o; o = o->parent())
        if (o == &obj) return true;
    // This covers a label inside a button: the handler is the button, an ancestor of the label. A
    // null handler matches nothing in either loop.
    for (GameObject* o = &obj; o; o = o->parent())
        if (o == handler) return true;
    if (report)
        Log::Warning("UiTestDriver: a tap on '" + obj.Path() + "' lands on '" +
                     (handler ? handler->Path() : std::string("nothing")) + "'");
    return false;
}

bool UiTestDriver::Press(GameObject& obj) {
    Vec2 c;
    if (!obj.activeInHierarchy() || !ScreenCenter(obj, c)) {
        Log::Warning("UiTestDriver: '" + obj.Path() + "' is not on screen");
        return false;
    }
    bool ok = Reaches(obj, c, true);
    Press(c);
    return ok;
}

void UiTestDriver::Release(GameObject& obj) {
    Vec2 c;
    if (!ScreenCenter(obj, c)) c = world_.System<InputSystem>().PointerPosition(kPointerId);
    Release(c);
}

bool UiTestDriver::Click(GameObject& obj) {
    // Press also returns false when another object took the tap; the pointer is then already down
    // and still needs its release.
    if (!Press(obj)) {
        Release(world_.System<InputSystem>().PointerPosition(kPointerId));
        return false;
    }
    Release(obj);
    return true;
}

bool UiTestDriver::ClickPath(std::string_view path) {
    GameObject* obj = world_.Find(path);
    if (!obj) {
        Log::Warning("UiTestDriver: no object at '" + std::string(path) + "'");
        return false;
    }
    return Click(*obj);
}

bool UiTestDriver::ClickPath(World& world, std::string_view path) {
    return UiTestDriver(world).ClickPath(path);
}

void UiTestDriver::Press(Vec2 p) {
    world_.System<UiSystem>().UpdateLayout();
    world_.System<InputSystem>().pointers().Down(kPointerId, p);
}

void UiTestDriver::Move(Vec2 p) {
    world_.System<InputSystem>().pointers().Move(kPointerId, p);
}

void UiTestDriver::Release(Vec2 p) {
    world_.System<InputSystem>().pointers().Up(kPointerId, p);
}

void UiTestDriver::Drag(Vec2 from, Vec2 to, int steps, double frameSeconds) {
    // With 4 steps from x 0 to x 100 the moves land on 25, 50, 75 and 100.
    if (steps < 1) steps = 1;
    Press(from);
    world_.Frame(frameSeconds);
    for (int i = 1; i <= steps; ++i) {
        Move(from + (to - from) * (float(i) / float(steps)));
        world_.Frame(frameSeconds);
    }
    Release(to);
}

}  // namespace engine
