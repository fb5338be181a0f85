/*
 * Swaps a spring from its relaxed object to its compressed one by exchanging their active states.
 * SpringShrink makes the reverse swap, so each half needs a reference to the other for the spring
 * to work repeatedly.
 */
#include "game/gameplay/mechanisms/SpringExpand.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/gameplay/level/LevelClass.h"
#include "game/gameplay/mechanisms/SpringShrink.h"

TRAPWISE_REGISTER_COMPONENT(SpringExpand)

void SpringExpand::OnTriggerEnter2D(engine::Collider2D&) {
    gameObject()->SetActive(false);
    // With no partner set, this object still hides and nothing takes its place.
    if (auto* shrink = springShrink.get()) shrink->gameObject()->SetActive(true);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass(
        "SpringExpand", "#ffc04080",
        "the spring's relaxed half: a trigger area that, entered, swaps to the compressed half")
        .Custom<SpringExpand>("springShrink", "object", 0,
                              "the compressed half (class SpringShrink)",
                              [](engine::FieldReader& r, SpringExpand& c) {
                                  SpringShrink* shrink = nullptr;
                                  // A failed read fails the whole load, while a successful read
                                  // that yields no component leaves the reference unset.
                                  if (!r.ReadComponent("springShrink", shrink)) return false;
                                  if (shrink) c.springShrink = shrink;
                                  return true;
                              })
        .Setting("isTrigger", "bool", true, "shapes pass through it"));
}  // namespace

bool SpringExpand::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
