#pragma once
#include <string>

#include "engine/scene/Object.h"
#include "game/core/BaseManager.h"

// Shows short messages: one toast per message, built from "Prefabs/Toast"
// under the container the boot component hands over. Toasts never queue or
// replace each other; a later one draws above the earlier. When saves start
// failing, it tells the player once why progress is not being kept.
class ToastManager : public BaseManager<ToastManager> {
  public:
    void SetToastContent(engine::GameObject* content) { toastContent_ = content; }
    engine::GameObject* toastContent() const { return toastContent_.get(); }

    // text is already translated.
    void ShowToast(const std::string& text);

    void Update() override;

  private:
    int toldSaveProblems_ = 0;  // the store's runs of failed saves told so far
    engine::Ref<engine::GameObject> toastContent_;
};
