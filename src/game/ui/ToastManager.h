#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "game/core/BaseManager.h"

// Shows short messages: one toast per message, built from "Prefabs/Toast"
// under the container the boot component hands over. Toasts never queue or
// replace each other; a later one draws above the earlier.
class ToastManager : public BaseManager<ToastManager> {
  public:
    void SetToastContent(engine::GameObject* content) { toastContent_ = content; }
    engine::GameObject* toastContent() const { return toastContent_.get(); }

    // text is already translated.
    void ShowToast(const std::string& text);

  private:
    engine::Ref<engine::GameObject> toastContent_;
};
