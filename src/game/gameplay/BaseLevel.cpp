/*
 * Connects a freshly built level to the shared managers: the camera gets its target and bounds,
 * the label its text, the audio manager its track. Deserialize fills the three references that
 * Init works from. A missing manager or label skips just its own step.
 */
#include "game/gameplay/BaseLevel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Text.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/CloudDrift.h"
#include "game/gameplay/PlayerController.h"

TRAPWISE_REGISTER_COMPONENT(BaseLevel)

void BaseLevel::Init(std::shared_ptr<const LevelConfig> levelConfig) {
    _levelConfig = std::move(levelConfig);
    CameraManager* camera = CameraManager::Instance();
    if (camera) {
        if (PlayerController* p = player.get())
            camera->SetFollow(&p->transform());
        else
            engine::Log::Warning("BaseLevel '" + gameObject()->name() + "': no player to follow");
        // A level without a polygon passes null here, which clears any bounds set before.
        camera->SetBoundingShape2D(cameraConfiner.get());
    }
    if (engine::Text* label = tvLevelDesc.get(); label && _levelConfig)
        label->SetText(engine::Localization::Instance().Get(_levelConfig->LevelDesc()));
    AdapterBanner();
    // The setting's music; the first level of another setting switches it.
    if (AudioManager* audio = AudioManager::Instance(); audio && _levelConfig)
        audio->SetMusic(std::string(_levelConfig->setting->music));
    GetOrAddComponent<CloudDrift>();
}

void BaseLevel::AdapterBanner() {
    // Always reserved, whether or not a banner shows at the moment.
    engine::PolygonCollider2D* polygon = cameraConfiner.get();
    CameraManager* camera = CameraManager::Instance();
    if (!polygon || !camera) return;
    // A strip 1.2 units high puts the polygon at y -0.6, and the camera's bounds move with it. The
    // height is 0 until the camera manager's Start has run, so Init must come after that.
    polygon->transform().SetPosition({0, -0.5f * camera->BannerHeightUnit(), 1});
}

bool BaseLevel::Deserialize(engine::FieldReader& reader) {
    PlayerController* p = nullptr;
    engine::PolygonCollider2D* polygon = nullptr;
    engine::Text* label = nullptr;
    // A failed read returns before any reference is assigned, and a component that reads as null
    // leaves its reference alone.
    if (!reader.ReadComponent("player", p) || !reader.ReadComponent("cameraConfiner", polygon) ||
        !reader.ReadComponent("tvLevelDesc", label))
        return false;
    if (p) player = p;
    if (polygon) cameraConfiner = polygon;
    if (label) tvLevelDesc = label;
    return true;
}
