#pragma once
#include "game/core/BaseManager.h"

class ToastManager : public BaseManager<ToastManager> {
public:
    void SetToastContent(engine::GameObject* content) { _toastContent = content; }
    engine::GameObject* toastContent() const { return _toastContent.get(); }

private:
    engine::Ref<engine::GameObject> _toastContent;
};
