// What the page's browser test asks of the running game between frames: what
// is on screen, the character's position, whether the store has saved, and a
// level's recorded solution handed to the game screen's controls as the
// desktop tests do.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/UiTestDriver.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/level/Replay.h"
#include "game/screens/GameScreenControls.h"
#include "game/screens/UIPanel_Game.h"
#include "game/ui/UIPanelManager.h"

namespace {
std::unique_ptr<Replay> solution;

UIPanel_Game* TopGameScreen() {
    UIPanelManager* manager = UIPanelManager::Instance();
    if (!manager || manager->stack().empty()) return nullptr;
    return dynamic_cast<UIPanel_Game*>(manager->stack().back().panel.get());
}
}  // namespace

// 1 when the object at the scene path exists and is active.
extern "C" EMSCRIPTEN_KEEPALIVE int trapwise_active(const char* path) {
    engine::World* world = engine::World::Current();
    engine::GameObject* obj = world ? world->Find(path) : nullptr;
    return obj && obj->activeInHierarchy() ? 1 : 0;
}

// The character's x (axis 0) or y in the world, or NaN without a level on screen.
extern "C" EMSCRIPTEN_KEEPALIVE double trapwise_player(int axis) {
    UIPanel_Game* game = TopGameScreen();
    PlayerController* player = game && game->level() ? game->level()->Player() : nullptr;
    if (!player) return __builtin_nan("");
    engine::Vec3 at = player->gameObject()->transform().position();
    return axis == 0 ? at.x : at.y;
}

// Taps the level's tile on the level list and plays its recorded solution
// from the first physics step. 0 when the tile or the solution is missing.
extern "C" EMSCRIPTEN_KEEPALIVE int trapwise_play_solution(int number) {
    engine::World* world = engine::World::Current();
    auto list = LevelManager::Instance() ? LevelManager::Instance()->levelListConfig() : nullptr;
    if (!world || !list || number < 1 || number > int(list->levelList.size())) return 0;
    std::string file = LevelRunner::SolutionFile(*list->levelList[size_t(number - 1)]);
    auto replay = std::make_unique<Replay>();
    if (file.empty() || !Replay::Load(file, *replay)) return 0;
    std::string tile = "UIRoot/Canvas/BasicContent/UIPanel_LevelList/List/Content/LevelItem" +
                       std::to_string(number) + "/btItem";
    if (!engine::UiTestDriver::ClickPath(*world, tile)) return 0;
    UIPanel_Game* game = TopGameScreen();
    if (!game || !game->controls) return 0;
    solution = std::move(replay);
    game->controls->replay = solution.get();
    return 1;
}

// The centre of a UI object in the canvas's pixels, x (axis 0) or y; -1
// when the object is missing or not under a canvas.
extern "C" EMSCRIPTEN_KEEPALIVE double trapwise_screen_center(const char* path, int axis) {
    engine::World* world = engine::World::Current();
    engine::GameObject* obj = world ? world->Find(path) : nullptr;
    engine::Vec2 centre;
    if (!obj || !engine::UiTestDriver(*world).ScreenCenter(*obj, centre)) return -1;
    return axis == 0 ? centre.x : centre.y;
}

// The object name of the panel on top of the panel stack, "" when none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* trapwise_top_panel() {
    static std::string name;
    UIPanelManager* manager = UIPanelManager::Instance();
    name = manager && !manager->stack().empty() && manager->stack().back().panel
               ? manager->stack().back().panel->gameObject()->name()
               : "";
    return name.c_str();
}

// 1 when every change of the store has reached the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE int trapwise_store_saved() {
    return engine::PlayerPrefs::Store().saved() ? 1 : 0;
}

// Why the store cannot save: "" when it can, else the words a log line uses.
extern "C" EMSCRIPTEN_KEEPALIVE const char* trapwise_store_problem() {
    const engine::SaveProblem problem = engine::PlayerPrefs::Store().problem();
    return problem == engine::SaveProblem::None ? "" : engine::Describe(problem);
}
