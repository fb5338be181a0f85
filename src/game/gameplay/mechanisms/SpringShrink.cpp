#include "game/gameplay/mechanisms/SpringShrink.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "game/gameplay/mechanisms/SpringExpand.h"

TRAPWISE_REGISTER_COMPONENT(SpringShrink)

void SpringShrink::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    auto* body = other ? other->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (!body) return;
    body->AddForce(force, engine::ForceMode2D::Force);
    world().timers().After(
        kRelaxDelay, [this] { Relax(); }, engine::TimeKind::Scaled, this);
}

void SpringShrink::Relax() {
    gameObject()->SetActive(false);
    if (auto* expand = springExpand.get()) expand->gameObject()->SetActive(true);
}

bool SpringShrink::Deserialize(engine::FieldReader& reader) {
    SpringExpand* expand = nullptr;
    if (!reader.ReadComponent("springExpand", expand)) return false;
    if (expand) springExpand = expand;
    return reader.Read("force", force);
}
