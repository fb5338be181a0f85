#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BootedGameRig.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/UiTestDriver.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/level/Replay.h"
#include "game/player/PlayerManager.h"
#include "game/screens/GameScreenControls.h"
#include "game/screens/UIPanel_Game.h"
#include "game/ui/UIPanelHelper.h"

// The road of a level on the booted game: tiles, the game screen, solution
// replays played through the game screen's own controls.
class LevelRoad : public ::testing::Test {
  protected:
    static constexpr const char* kGame = "UIPanel_Game/";

    void SetUp() override { rig.BootToLevelList(); }

    static std::string Tile(int index) {
        return "UIPanel_LevelList/List/Content/LevelItem" + std::to_string(index + 1) + "/btItem";
    }
    int LevelCount() const {
        auto list = LevelManager::Instance()->levelListConfig();
        return list ? int(list->levelList.size()) : 0;
    }
    UIPanel_Game* Game() {
        auto& stack = rig.manager().stack();
        return stack.empty() ? nullptr : dynamic_cast<UIPanel_Game*>(stack.back().panel.get());
    }
    PlayerController* Player() {
        UIPanel_Game* game = Game();
        return game && game->level() ? game->level()->Player() : nullptr;
    }
    // The level's recorded solution for the game screen on top, before its
    // first physics step.
    void PlaySolution(int index) {
        auto list = LevelManager::Instance()->levelListConfig();
        ASSERT_TRUE(list && index < int(list->levelList.size()));
        std::string file = LevelRunner::SolutionFile(*list->levelList[size_t(index)]);
        ASSERT_FALSE(file.empty()) << "level " << index + 1 << " has no solution";
        replay_ = std::make_unique<Replay>();
        ASSERT_TRUE(Replay::Load(file, *replay_));
        UIPanel_Game* game = Game();
        ASSERT_TRUE(game && game->controls);
        game->controls->replay = replay_.get();
    }
    // Taps a tile as a player does; the game screen opens in the same call.
    void TapTile(int index) {
        ASSERT_TRUE(engine::UiTestDriver::ClickPath(
            rig.world(), std::string(BootedGameRig::kPanels) + Tile(index)));
        ASSERT_NE(Game(), nullptr) << "no game screen after tapping level " << index + 1;
    }
    // Frames until done() or the seconds run out; false on time out.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = rig.world().time().unscaledTime() + seconds;
        while (rig.world().time().unscaledTime() < end) {
            rig.host.Frame();
            if (done()) return true;
        }
        return false;
    }
    // Back on the level list with the stack cleared, as Home does.
    void BackToList() {
        if (!On(UIPanelName::LevelList)) UIPanelHelper::Instance().PushLevelList(true);
        rig.host.Frame();
    }
    bool On(UIPanelName name) {
        auto& stack = rig.manager().stack();
        return !stack.empty() && stack.back().panel && stack.back().panel->config &&
               stack.back().panel->config->panelName == name;
    }
    // Taps the level's tile and wins it with its solution, on to the success panel.
    void WinFromTile(int index) {
        TapTile(index);
        PlaySolution(index);
        ASSERT_TRUE(RunUntil([&] { return On(UIPanelName::GameSuccess); }, 20))
            << "level " << index + 1 << " was not won through the game screen";
    }
    // Calls of service B of one method, by name.
    size_t Count(std::string_view call, std::string_view name) const {
        size_t n = 0;
        for (const auto& c : rig.recorder->Of('B'))
            if (c.call == call && c.name == name) ++n;
        return n;
    }
    int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, -1); }

    BootedGameRig rig;
    std::unique_ptr<Replay> replay_;
};
