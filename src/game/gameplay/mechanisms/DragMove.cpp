#include "game/gameplay/mechanisms/DragMove.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/render/Camera.h"
#include "engine/scene/PointerEventData.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(DragMove)

namespace {
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

void DragMove::Start() {
    _initialPosition = transform().position();
}

engine::Vec3 DragMove::WorldPoint(const engine::PointerEventData& data) const {
    if (auto* camera = engine::Camera::Main(world()))
        return {camera->ScreenToWorldPoint(data.position), 0};
    return {data.worldPosition, 0};
}

void DragMove::OnPointerDown(const engine::PointerEventData& data) {
    _downMousePos = WorldPoint(data);
    _downPosition = transform().position();
}

void DragMove::OnDrag(const engine::PointerEventData& data) {
    engine::Vec3 p = WorldPoint(data);
    engine::Vec3 to = p - _downMousePos + _downPosition;
    to.x = Clamp(to.x, _initialPosition.x + lt.x, _initialPosition.x + rb.x);
    to.y = Clamp(to.y, _initialPosition.y + rb.y, _initialPosition.y + lt.y);
    transform().SetPosition(to);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("DragMove", "#ffa040e0", "the player drags it with the pointer, inside a rectangle")
        .Field("lt", &DragMove::lt, {{"x", 0}, {"y", 0}},
               "left-top corner of where it may go, as an offset from where it starts")
        .Field("rb", &DragMove::rb, {{"x", 0}, {"y", 0}},
               "right-bottom corner, as an offset from where it starts"));
}  // namespace

bool DragMove::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
