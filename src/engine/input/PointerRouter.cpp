/*
 * A press picks its target once, by a raycast and a walk up the parents, and later moves and the
 * release go to that target. Each pointer id has its own record, which is copied before components
 * are called because handlers may call back into the router. A press is followed by drags once the
 * pointer has moved far enough, then by the release, and last by either a click or the end of the
 * drag.
 */
#include "engine/input/PointerRouter.h"

#include <algorithm>

#include "engine/input/Raycaster.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

void PointerRouter::AddRaycaster(int priority, Raycaster* raycaster) {
    if (!raycaster) return;
    // Adding a raycaster again moves it to the new priority instead of asking it twice.
    RemoveRaycaster(raycaster);
    auto at = std::find_if(raycasters_.begin(), raycasters_.end(),
                           [&](const Entry& e) { return e.priority < priority; });
    raycasters_.insert(at, Entry{priority, raycaster});
}

void PointerRouter::RemoveRaycaster(Raycaster* raycaster) {
    std::erase_if(raycasters_, [&](const Entry& e) { return e.raycaster == raycaster; });
}

GameObject* PointerRouter::Raycast(Vec2 screen) const {
    // A raycaster may remove itself while asked; walk a copy.
    std::vector<Entry> order = raycasters_;
    for (const Entry& e : order)
        if (GameObject* hit = e.raycaster->Raycast(screen)) return hit;
    return nullptr;
}

GameObject* PointerRouter::FindHandler(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        // An inactive object does not end the search; its parents are still tried.
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && c->WantsPointer()) return o;
    }
    return nullptr;
}

void PointerRouter::Fill(Pointer& p, Vec2 pos) {
    // The delta needs the old position, so it comes before the overwrite. If no world position can
    // be found, the last one stays.
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    Vec2 world;
    if (screenToWorld_ && screenToWorld_(pos, world)) p.data.worldPosition = world;
}

void PointerRouter::Send(const Ref<GameObject>& target, const PointerEventData& data, Handler h) {
    GameObject* obj = target.get();
    if (!obj) return;
    // Handlers may add or destroy components; hold weak references.
    std::vector<Ref<Component>> receivers;
    for (auto& c : obj->components())
        if (c->WantsPointer()) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.get();
        // Checked again for each receiver, since an earlier handler may have destroyed or disabled
        // it. Components added meanwhile do not get this event.
        if (c && c->isActiveAndEnabled()) (c->*h)(data);
    }
}

void PointerRouter::Down(int id, Vec2 pos) {
    // A press on a pointer that never reported its release ends that press first.
    if (IsDown(id)) Up(id, Position(id));
    Pointer& p = pointers_[id];
    p.data.pointerId = id;
    p.data.position = pos;
    Fill(p, pos);
    p.data.delta = {};
    p.data.pressPosition = pos;
    p.data.dragging = false;
    p.down = true;
    p.eligibleForClick = true;
    p.press = FindHandler(Raycast(pos));
    p.data.pointerPress = p.press.get();
    PointerEventData data = p.data;
    Send(p.press, data, &Component::OnPointerDown);
}

void PointerRouter::Move(int id, Vec2 pos) {
    Pointer& p = pointers_[id];
    p.data.pointerId = id;
    // Without a press only the position is kept; no callback is sent.
    if (!p.down) {
        p.data.position = pos;
        return;
    }
    Fill(p, pos);
    if (p.data.delta == Vec2{}) return;
    p.data.pointerPress = p.press.get();
    // A handler may release the pointer, which clears p.press, so the target is held separately.
    Ref<GameObject> target = p.press;
    // Measured from the press point, not the last move: with a threshold of 5, going from (100,
    // 100) to (103, 104) starts a drag and rules out a click.
    if (!p.data.dragging && (pos - p.data.pressPosition).Length() >= dragThreshold_) {
        p.data.dragging = true;
        p.eligibleForClick = false;
        PointerEventData data = p.data;
        Send(target, data, &Component::OnBeginDrag);
    }
    // Read again because a release inside OnBeginDrag clears it; otherwise the same move sends
    // both callbacks.
    if (p.data.dragging) {
        PointerEventData data = p.data;
        Send(target, data, &Component::OnDrag);
    }
}

void PointerRouter::Up(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    Pointer& p = it->second;
    Fill(p, pos);
    // Cleared before any handler runs, so a nested Up for this pointer returns at once.
    p.down = false;
    Ref<GameObject> target = p.press;
    p.press = nullptr;
    PointerEventData data = p.data;
    data.pointerPress = target.get();
    // Decided before OnPointerUp, whose handler may move or hide the target. The release may hit a
    // different child, as long as the same handler is found.
    bool click = p.eligibleForClick && target && FindHandler(Raycast(pos)) == target.get();
    Send(target, data, &Component::OnPointerUp);
    if (click) Send(target, data, &Component::OnPointerClick);
    if (data.dragging) Send(target, data, &Component::OnEndDrag);
    // The map may have changed under the handlers.
    auto again = pointers_.find(id);
    // If a handler pressed this pointer again, the record belongs to the new press and is left
    // alone.
    if (again != pointers_.end() && !again->second.down) {
        again->second.data.dragging = false;
        again->second.data.pointerPress = nullptr;
    }
}

bool PointerRouter::IsDown(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.down;
}

Vec2 PointerRouter::Position(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? Vec2{} : it->second.data.position;
}

// Ids come out in ascending order, as the map keeps them.
std::vector<int> PointerRouter::DownPointers() const {
    std::vector<int> out;
    for (const auto& [id, p] : pointers_)
        if (p.down) out.push_back(id);
    return out;
}

}  // namespace engine
