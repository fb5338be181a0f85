#include "game/gameplay/mechanisms/DragMove.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/PointerEventData.h"
#include "engine/scene/World.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(DragMove)

namespace {
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace

// A level sets every field before Awake, and draws its first frame before
// any Start: the rail is made here so that frame shows it too.
void DragMove::Awake() {
    _initialPosition = transform().position();
    MakeRail();
}

// Made in code, the fields come after Awake: the rail follows them here.
void DragMove::Start() {
    _initialPosition = transform().position();
    MakeRail();
}

void DragMove::MakeRail() {
    const float spanX = rb.x - lt.x, spanY = lt.y - rb.y;
    if (spanX <= 0 && spanY <= 0) {  // it cannot move: nothing to show
        if (rail_) world().Destroy(rail_);
        rail_ = nullptr;
        return;
    }
    engine::Vec2 size{1, 1};
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider2D>())
        size = box->size();
    else if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>())
        size = sprite->localSize();
    // A child, so it shows and hides with the block; kept in place as it moves.
    if (!rail_) {
        rail_ = world().CreateObject(gameObject()->name() + " rail", gameObject());
        rail_->AddComponent<engine::SpriteRenderer>()->SetSprite(kRailSprite);
    }
    auto* art = rail_->GetComponent<engine::SpriteRenderer>();
    art->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
    art->size = {std::max(spanX, 0.0f) + size.x, std::max(spanY, 0.0f) + size.y};
    for (float& b : art->border) b = 30;
    if (auto* own = gameObject()->GetComponent<engine::SpriteRenderer>())
        art->sortingOrder = own->sortingOrder - 1;
    railPosition_ = _initialPosition + engine::Vec3{(lt.x + rb.x) / 2, (lt.y + rb.y) / 2, 0};
    rail_->transform().SetPosition(railPosition_);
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
    if (rail_) rail_->transform().SetPosition(railPosition_);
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
