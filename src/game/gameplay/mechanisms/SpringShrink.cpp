/*
 * Throws a body that hits the compressed spring and, after a short delay, swaps back to the
 * relaxed object. SpringExpand makes the opposite swap, so the cycle is enter, compress, throw,
 * relax. The delay comes from the world's timers, so the collision callback returns at once.
 */
#include "game/gameplay/mechanisms/SpringShrink.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "game/gameplay/level/LevelClass.h"
#include "game/gameplay/mechanisms/SpringExpand.h"

TRAPWISE_REGISTER_COMPONENT(SpringShrink)

void SpringShrink::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    auto* body = other ? other->GetComponent<engine::Rigidbody2D>() : nullptr;
    // A shape without a rigid body is not thrown and does not start the relax timer either, so the
    // spring stays compressed.
    if (!body) return;
    body->AddForce(force, engine::ForceMode2D::Force);
    // Scaled time makes the 0.1 s delay follow the game's time scale. The callback captures this,
    // so it must not run after the component is gone.
    world().timers().After(
        kRelaxDelay, [this] { Relax(); }, engine::TimeKind::Scaled, this);
}

// Mirrors SpringExpand's swap: with both references set, one half hides as the other shows.
void SpringShrink::Relax() {
    gameObject()->SetActive(false);
    if (auto* expand = springExpand.get()) expand->gameObject()->SetActive(true);
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("SpringShrink", "#ffc04080",
               "the spring's compressed half: throws the character, then relaxes")
        .Custom<SpringShrink>("springExpand", "object", 0, "the relaxed half (class SpringExpand)",
                              [](engine::FieldReader& r, SpringShrink& c) {
                                  SpringExpand* expand = nullptr;
                                  if (!r.ReadComponent("springExpand", expand)) return false;
                                  if (expand) c.springExpand = expand;
                                  return true;
                              })
        .Field("force", &SpringShrink::force, {{"x", 0}, {"y", 1700}},
               "the throw, for one physics step")
        .Setting("objectActive", "bool", false, "hidden until the relaxed half is entered"));
}  // namespace

bool SpringShrink::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
