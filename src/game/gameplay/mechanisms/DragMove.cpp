#include "game/gameplay/mechanisms/DragMove.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/render/Camera.h"
#include "engine/scene/PointerEventData.h"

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

bool DragMove::Deserialize(engine::FieldReader& reader) {
    return reader.Read("lt", lt) && reader.Read("rb", rb);
}
