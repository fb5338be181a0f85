/*
 * Switches the Rigidbody2D on the behaviour's own object to another body type when fired, at once
 * or through a timer. Trigger picks the path and both end in Apply, which does the lookup itself
 * if Start has not run yet. OnDestroy drops the timer, and Deserialize fills the public fields
 * from the level through kClass.
 */
#include "game/gameplay/mechanisms/ChangeBodyTypeBehavior.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "game/gameplay/level/LevelClass.h"

TRAPWISE_REGISTER_COMPONENT(ChangeBodyTypeBehavior)

void ChangeBodyTypeBehavior::Start() {
    // Set even when no Rigidbody2D is found, so Apply does not search again on every later
    // trigger.
    lookedUp_ = true;
    _body = gameObject()->GetComponent<engine::Rigidbody2D>();
}

void ChangeBodyTypeBehavior::Apply() {
    // A trigger may fire before this object's first frame (it may be inactive).
    if (!lookedUp_) Start();
    if (auto* body = _body.get()) body->SetBodyType(bodyType);
}

void ChangeBodyTypeBehavior::Trigger() {
    // Zero and negative delays change the body inside this call, with no timer; 0.5 changes it
    // half a second of scaled time later.
    if (delaySeconds <= 0) {
        Apply();
        return;
    }
    // The callback holds a raw this, so it must not outlive the component: the handle is kept for
    // OnDestroy to dispose.
    timer_ = world().timers().After(
        delaySeconds, [this] { Apply(); }, engine::TimeKind::Scaled, this);
}

void ChangeBodyTypeBehavior::OnDestroy() {
    timer_.Dispose();
}

namespace {
const LevelClass& kClass = LevelClass::Register(
    LevelClass("ChangeBodyTypeBehavior", "#ff40c0c0",
               "a behaviour: changes its own object's body (a floor that falls); needs `body`")
        .Custom<ChangeBodyTypeBehavior>("bodyType", "string", "Dynamic",
                                        "the body it becomes: `Dynamic`, `Kinematic` or `Static`",
                                        [](engine::FieldReader& r, ChangeBodyTypeBehavior& c) {
                                            return r.ReadEnum(
                                                "bodyType", c.bodyType,
                                                {{"Dynamic", engine::RigidbodyType2D::Dynamic},
                                                 {"Kinematic", engine::RigidbodyType2D::Kinematic},
                                                 {"Static", engine::RigidbodyType2D::Static}});
                                        })
        .Field("delaySeconds", &ChangeBodyTypeBehavior::delaySeconds, 0,
               "seconds before it changes")
        .Setting("body", "string", "Static", "its body until then"));
}  // namespace

bool ChangeBodyTypeBehavior::Deserialize(engine::FieldReader& reader) {
    return kClass.Read(reader, *this);
}
