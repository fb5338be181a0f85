#include "game/gameplay/mechanisms/SpringExpand.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/gameplay/mechanisms/SpringShrink.h"

TRAPWISE_REGISTER_COMPONENT(SpringExpand)

void SpringExpand::OnTriggerEnter2D(engine::Collider2D&) {
    gameObject()->SetActive(false);
    if (auto* shrink = springShrink.get()) shrink->gameObject()->SetActive(true);
}

bool SpringExpand::Deserialize(engine::FieldReader& reader) {
    SpringShrink* shrink = nullptr;
    if (!reader.ReadComponent("springShrink", shrink)) return false;
    if (shrink) springShrink = shrink;
    return true;
}
