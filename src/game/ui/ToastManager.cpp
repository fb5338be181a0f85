/*
 * Builds a toast from its prefab for each message and, from Update, turns a new run of failed
 * saves into such a message. ShowToast gives up when the prefab, the container or the Toast
 * component is absent, and the message is then dropped, not kept for later.
 */
#include "game/ui/ToastManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/GlobalConstant.h"
#include "game/core/ResManager.h"
#include "game/core/StringExtension.h"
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
        // The object already hangs under the container, and without a Toast nothing would take it
        // away.
        world().Destroy(obj);
        return;
    }
    toast->Show(text);
}

void ToastManager::Update() {
    const engine::KeyValueStore& store = engine::PlayerPrefs::Store();
    // Without a container the count is left alone, so the run can still be told once one is set.
    if (store.problemRuns() == toldSaveProblems_ || !toastContent_) return;
    // Counted before the toast is shown, so a run is told at most once. If the store goes from 1
    // to 3 runs between two checks, one toast tells the current problem.
    toldSaveProblems_ = store.problemRuns();
    const char* key = nullptr;
    switch (store.problem()) {
        case engine::SaveProblem::None:
            return;  // saved again before it could be told
        case engine::SaveProblem::DiskFull:
            key = "toast/save_disk_full";
            break;
        case engine::SaveProblem::ReadOnly:
            key = "toast/save_read_only";
            break;
        case engine::SaveProblem::IoError:
            key = "toast/save_io_error";
            break;
    }
    ShowToast(StringExtension::Translation(key));
}
