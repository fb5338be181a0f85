#include "engine/app/AppFocus.h"

#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace engine {

void AppFocus::SetFocused(bool focused) {
    bool was = inBackground();
    focused_ = focused;
    Apply(was);
}

void AppFocus::SetMinimized(bool minimized) {
    bool was = inBackground();
    minimized_ = minimized;
    Apply(was);
}

void AppFocus::Apply(bool wasInBackground) {
    const bool now = inBackground();
    if (now == wasInBackground) return;
    Log::Info(now ? "In the background: the game stands still" : "In the foreground again");
    AudioBackend::Current().Suspend(now);
    if (now) ReleaseInput();
}

// Queued now, applied in the first frame after the return, before its fixed
// steps: a move button held when the focus went does not walk on by itself.
void AppFocus::ReleaseInput() {
    auto* input = world_.FindSystem<InputSystem>();
    if (!input) return;
    for (int id : input->pointers().DownPointers())
        input->PointerUp(id, input->PointerPosition(id));
    for (int key = 0; key < SDL_NUM_SCANCODES; ++key)
        if (input->GetKey(SDL_Scancode(key))) input->KeyUp(SDL_Scancode(key));
}

}  // namespace engine
