#include "game/app/GameBoot.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/core/ResManager.h"

bool LoadBootScene(engine::World& world) {
    auto prefab = engine::Prefab::Load("Scenes/Boot");
    if (!prefab) {
        ResManager::ReportMissing("Scenes/Boot");
        return false;
    }
    // The file's root only groups the scene's objects; they become roots of
    // the scene, so Main can survive scene changes on its own.
    engine::GameObject* scene = engine::Instantiate(world, *prefab);
    if (!scene) return false;
    while (scene->childCount() > 0) scene->GetChild(0)->SetParent(nullptr);
    world.Destroy(scene);
    return true;
}
