/*
 * Switches between the on-screen buttons and the sign as input arrives. Each frame ReadDevices
 * settles onScreen_, then Show applies it. presses_ holds the pointer press count last seen, so a
 * different count means a new press.
 */
#include "game/screens/ControlsFit.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/gameplay/DeviceControls.h"
#include "game/screens/FieldRefs.h"

TRAPWISE_REGISTER_COMPONENT(ControlsFit)

namespace {

// A null control counts as lost. Only the alpha is written, so the icon keeps its own color.
void Mark(engine::Image* mark, const engine::GameObject* control) {
    if (!mark) return;
    mark->color.a = control && control->activeSelf() ? 1.0f : ControlsFit::kLostAlpha;
}

}  // namespace

// The press that opened the screen is no reason to show the buttons again.
void ControlsFit::Start() {
    if (auto* input = world().FindSystem<engine::InputSystem>()) presses_ = input->pointerPresses();
    Show();
}

void ControlsFit::Update() {
    ReadDevices();
    Show();
}

void ControlsFit::ReadDevices() {
    auto* input = world().FindSystem<engine::InputSystem>();
    if (!input) return;
    if (input->pointerPresses() != presses_) {
        presses_ = input->pointerPresses();
        onScreen_ = true;
        // A new press wins over keys in the same frame.
        return;
    }
    bool left = false, right = false, jump = false;
    DeviceControls().Read(world(), left, right, jump);
    // With no control pressed onScreen_ keeps its value, so releasing a key does not bring the
    // buttons back.
    if (left || right || jump) onScreen_ = false;
}

void ControlsFit::Show() {
    if (auto* group = buttons.get()) group->alpha = onScreen_ ? 1.0f : 0.0f;
    // The sign must be active exactly while onScreen_ is false; equal values mean it has to
    // change.
    if (auto* s = sign.get(); s && s->activeSelf() == onScreen_) s->SetActive(!onScreen_);
    if (onScreen_) return;
    // Repeated every frame while the sign is up, so it follows a control that the level hides or
    // returns meanwhile.
    Mark(ivLeft.get(), btLeft.get());
    Mark(ivRight.get(), btRight.get());
    Mark(ivJump.get(), btJump.get());
}

bool ControlsFit::Deserialize(engine::FieldReader& reader) {
    return ReadRef(reader, "buttons", buttons) && reader.Read("btLeft", btLeft) &&
           reader.Read("btRight", btRight) && reader.Read("btJump", btJump) &&
           reader.Read("sign", sign) && ReadRef(reader, "ivLeft", ivLeft) &&
           ReadRef(reader, "ivRight", ivRight) && ReadRef(reader, "ivJump", ivJump);
}
