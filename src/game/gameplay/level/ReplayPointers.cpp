/*
 * Plays the pointer events that are due into the input system as mouse input, turning each world
 * point into a window point through the main camera as it stands at the call. The caller keeps the
 * returned index and passes it in next time.
 */
#include "game/gameplay/level/ReplayPointers.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

size_t ReplayPointers::Feed(engine::World& world, const Replay& replay, size_t next,
                            uint64_t upToStep) {
    auto* input = world.FindSystem<engine::InputSystem>();
    engine::Camera* camera = engine::Camera::Main(world);
    // The index comes back unchanged, so the same events are tried again at the next call.
    if (!input || !camera) return next;
    const auto& events = replay.events;
    // The events are in step order, so the first later one ends the loop.
    for (; next < events.size() && events[next].step <= upToStep; ++next) {
        const ReplayEvent& e = events[next];
        // Keys are passed over but still counted, so the index moves beyond them.
        if (!e.IsPointer()) continue;
        engine::Vec2 px = camera->WorldToScreenPoint(e.world);
        constexpr int id = engine::InputSystem::kMousePointerId;
        if (e.kind == ReplayEvent::Kind::PointerDown)
            input->PointerDown(id, px);
        else if (e.kind == ReplayEvent::Kind::PointerDrag)
            input->PointerMove(id, px);
        else
            input->PointerUp(id, px);
    }
    return next;
}
