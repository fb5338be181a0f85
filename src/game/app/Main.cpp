#include "game/app/Main.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/ads/AdManager.h"
#include "game/core/EventManager.h"
#include "game/core/ResManager.h"
#include "game/core/TestManager.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/DayManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIPanelHelper.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(Main)

namespace {
// Hands a dialog's close to whoever opened it through a plain callback.
bool Subscribe(const std::shared_ptr<UIPanelResult>& dialog, std::function<void()> onClose) {
    if (!dialog) return false;
    if (onClose) dialog->onPop.push_back([onClose](const ObjectArray&) { onClose(); });
    return true;
}
}  // namespace

void Main::Awake() {
    SceneSingleton<Main>::Awake();
    gameObject()->MarkDontDestroyOnLoad();
    // A duplicate boot object still attaches these; each duplicate manager
    // removes itself, so no second set comes to life.
    engine::GameObject* self = gameObject();
    self->AddComponent<ToastManager>();
    self->AddComponent<ResManager>();
    self->AddComponent<EventManager>();
    self->AddComponent<TestManager>();
    self->AddComponent<LevelManager>();
    self->AddComponent<AdManager>();
    self->AddComponent<PlayerManager>();
    self->AddComponent<AudioManager>();
}

// The boot step. Start runs once, before the first frame's updates and after
// every creation step of the boot scene.
void Main::Start() {
    TestManager::Instance()->InitManager();
    ResManager::Instance()->InitManager();
    EventManager::Instance()->InitManager();
    CameraManager::Instance()->InitManager();
    ToastManager::Instance()->InitManager();
    ToastManager::Instance()->SetToastContent(toastContent.get());
    DayManager::Instance().Init();
    PlayerManager::Instance()->InitManager();
    AudioManager::Instance()->InitManager();
    RemoteConfigManager::Instance().SetDialogs(
        {[](std::function<void()> onClose) {
             return Subscribe(UIPanelHelper::Instance().PushVersionTip(), std::move(onClose));
         },
         [](std::function<void()> onClose) {
             return Subscribe(UIPanelHelper::Instance().PushNetworkError(), std::move(onClose));
         }});
    UIPanelManager::Instance()->InitManager();
}

bool Main::Deserialize(engine::FieldReader& reader) {
    return reader.Read("toastContent", toastContent);
}
