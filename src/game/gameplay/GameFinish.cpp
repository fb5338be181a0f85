#include "game/gameplay/GameFinish.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "game/core/EventManager.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/FeedbackHelper.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Tags.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(GameFinish)

namespace {
[[maybe_unused]] const LevelClass& kClass =
    LevelClass::Register(LevelClass("GameFinish", "#fff0c020",
                                    "the finish: the character touching it wins, a rival touching "
                                    "it first loses the level; a solid shape")
                             .Setting("animator", "file", "Art/Finish/Finish.json",
                                      "its art, with a `Finish` state played on the win")
                             .Required());
}  // namespace

namespace {

void SendEvent(GameEventType type) {
    if (auto* events = EventManager::Instance()) events->Send(type);
}

PlayerController* ControllerOf(engine::GameObject* object) {
    return object ? object->GetComponentInParent<PlayerController>() : nullptr;
}

// Held in place, but in its win pose rather than a frame of its run: a
// still picture until the result screen reads as a hang.
void Cheer(PlayerController& player) {
    auto* anim = player.gameObject()->GetComponentInChildren<engine::Animator>();
    if (!anim || !anim->controller() || anim->controller()->FindState("Win") < 0) return;
    anim->SetEnabled(true);
    anim->Play("Win");
}

}  // namespace

void GameFinish::Start() {
    _anim = gameObject()->GetComponent<engine::Animator>();
}

void GameFinish::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (_trigger) return;
    _trigger = true;
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    if (other->CompareTag(Tags::Player)) {
        PlayerController* player = ControllerOf(other);
        if (player && player->outcomeDecided()) return;
        if (player) {
            player->Win();
            Cheer(*player);
        }
        SendEvent(GameEventType::SuccessEvent);
        FeedbackHelper::PassLevel();
        if (auto* anim = _anim.get()) anim->Play("Finish");
        world().timers().After(kOutcomeDelay, [] { SendEvent(GameEventType::Success); });
    } else if (other->CompareTag(Tags::OtherPlayer)) {
        if (auto* rival = ControllerOf(other)) rival->Stop();
        PlayerController* player = ControllerOf(world().FindWithTag(Tags::Player));
        // A try already won stays won: the rival only stops.
        if (player && player->won()) return;
        // The player must see why the level is lost: the view goes to the
        // rival at the finish, however far ahead it ran.
        if (CameraManager* camera = CameraManager::Instance()) camera->SetFollow(&transform());
        if (player) player->OnDead();
        SendEvent(GameEventType::FailureEvent);
    }
}
