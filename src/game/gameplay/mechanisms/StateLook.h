#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

// The pressed and free looks of a trigger: two optional objects, one shown
// at a time. Unset objects are skipped.
inline void ShowLook(const engine::Ref<engine::GameObject>& downState,
                     const engine::Ref<engine::GameObject>& upState, bool down) {
    if (auto* d = downState.get()) d->SetActive(down);
    if (auto* u = upState.get()) u->SetActive(!down);
}
