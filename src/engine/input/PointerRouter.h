#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/PointerEventData.h"

namespace engine {

class Component;
class GameObject;
class Raycaster;

// Turns presses, moves and releases of each pointer into the pointer
// callbacks of components, the way Unity's event system does: the press goes
// to the nearest object, from the hit upwards, with a component that wants
// pointer events; the release goes back to it wherever the pointer is.
class PointerRouter {
  public:
    // Screen pixels to world, or false when there is no camera to ask.
    using ScreenToWorld = std::function<bool(Vec2 screen, Vec2& world)>;

    PointerRouter() = default;

    // Higher priority is asked first; equal priorities keep the order added.
    void AddRaycaster(int priority, Raycaster* raycaster);
    void RemoveRaycaster(Raycaster* raycaster);
    // The first hit of the raycasters in priority order.
    GameObject* Raycast(Vec2 screen) const;
    // The object that would receive a press on hit: hit or its nearest active
    // ancestor with a component that wants pointer events.
    static GameObject* FindHandler(GameObject* hit);

    void SetScreenToWorld(ScreenToWorld f) { screenToWorld_ = std::move(f); }
    // Movement (window pixels) from the press point that starts a drag.
    void SetDragThreshold(float px) { dragThreshold_ = px; }
    float dragThreshold() const { return dragThreshold_; }

    void Down(int id, Vec2 pos);
    void Move(int id, Vec2 pos);
    void Up(int id, Vec2 pos);

    bool IsDown(int id) const;
    // Last known position of a pointer; (0, 0) for one never seen.
    Vec2 Position(int id) const;
    // The pointers that are down now.
    std::vector<int> DownPointers() const;

  private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> press;
        bool down = false;
        bool eligibleForClick = false;
    };
    struct Entry {
        int priority;
        Raycaster* raycaster;
    };
    using Handler = void (Component::*)(const PointerEventData&);

    void Fill(Pointer& p, Vec2 pos);
    void Send(const Ref<GameObject>& target, const PointerEventData& data, Handler h);

    std::vector<Entry> raycasters_;
    std::map<int, Pointer> pointers_;
    ScreenToWorld screenToWorld_;
    float dragThreshold_ = 5;
};

}  // namespace engine
