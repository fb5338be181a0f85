#include "game/ui/ToastManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/log/Log.h"
#include "game/core/GlobalConstant.h"
#include "game/core/ResManager.h"
#include "game/ui/Toast.h"

TRAPWISE_REGISTER_COMPONENT(ToastManager)

void ToastManager::ShowToast(const std::string& text) {
    const std::string path(GlobalConstant::TOAST);
    auto prefab = ResManager::Instance() ? ResManager::Instance()->Load<engine::Prefab>(path)
                                         : ResourceLoader<engine::Prefab>::Load(path);
    if (!prefab) {
        if (!ResManager::Instance()) ResManager::ReportMissing(path);
        return;
    }
    engine::GameObject* content = toastContent_.get();
    if (!content) {
        engine::Log::Error("ToastManager: no toast container; \"" + text + "\" is not shown");
        return;
    }
    engine::GameObject* obj = engine::Instantiate(world(), *prefab, content);
    if (!obj) return;  // the build reported what was wrong
    auto* toast = obj->GetComponent<Toast>();
    if (!toast) {
        engine::Log::Error("ToastManager: " + path + " has no Toast component on its root");
        world().Destroy(obj);
        return;
    }
    toast->Show(text);
}
