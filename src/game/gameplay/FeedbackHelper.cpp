#include "game/gameplay/FeedbackHelper.h"

#include "game/gameplay/AudioManager.h"

namespace {
// Level code runs in tests without the boot object; then there is no sound.
AudioManager* Audio() {
    return AudioManager::Instance();
}
}  // namespace

void FeedbackHelper::Jump() {
    if (auto* a = Audio()) a->PlaySound(a->Jump);
}
void FeedbackHelper::Dead() {
    if (auto* a = Audio()) a->PlaySound(a->Dead);
}
void FeedbackHelper::PassLevel() {
    if (auto* a = Audio()) a->PlaySound(a->PassLevel);
}
void FeedbackHelper::Applaud() {
    if (auto* a = Audio()) a->PlaySound(a->Applaud);
}
