#include "game/core/Main.h"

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
#include "game/ui/ToastManager.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(Main)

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
    UIPanelManager::Instance()->InitManager();
}

bool Main::Deserialize(engine::FieldReader& reader) { return reader.Read("toastContent", toastContent); }
