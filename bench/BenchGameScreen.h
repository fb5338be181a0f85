#pragma once
// The game screen as a player has it, for the frame benchmarks: the boot
// scene, then the game screen pushed for a level (it builds the level), its
// controls played by the level's solution.
#include "BenchLevels.h"
#include "game/app/GameBoot.h"
#include "game/gameplay/level/Replay.h"
#include "game/screens/GameScreenControls.h"
#include "game/screens/UIPanel_Game.h"
#include "game/ui/UIPanelHelper.h"
#include "game/ui/UIPanelManager.h"

namespace bench {

// The game screen on top of the panel stack, or null.
inline UIPanel_Game* GameScreen() {
    UIPanelManager* panels = UIPanelManager::Instance();
    if (!panels || panels->stack().empty()) return nullptr;
    return dynamic_cast<UIPanel_Game*>(panels->stack().back().panel.get());
}

// Pushes (or, with replace, swaps in) the game screen for level and runs
// one frame with `frame`. Null when the screen does not open.
template <class Frame>
UIPanel_Game* OpenGameScreen(const ShippedLevel& level, const Replay& replay, bool replace,
                             Frame&& frame) {
    UIPanelHelper::Instance().PushGame(level.number - 1, level.config, replace, false);
    UIPanel_Game* game = GameScreen();
    if (!game || !game->controls) return nullptr;
    game->controls->replay = &replay;
    frame();
    return game;
}

// The boot scene without its first panel, for OpenGameScreen.
inline void BootForGameScreen(engine::World& world) {
    LoadBootScene(world);
    if (UIPanelManager* panels = UIPanelManager::Instance())
        panels->autoEnterPanel = UIPanelName::None;
}

// Once the result panel replaced the game screen or the replay is over.
inline bool GameScreenOver(const Replay& replay) {
    UIPanel_Game* game = GameScreen();
    return !game || !game->controls ||
           game->controls->step() >= replay.endStep + LevelRunner::kOutcomeSteps;
}

}  // namespace bench
