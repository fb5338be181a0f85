#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/app/LevelRunner.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/level/Replay.h"

// The shipped solution of each level of the current list, read once.
class SolutionCache {
  public:
    // Null when the level or its solution is not there.
    const Replay* For(int levelIndex) {
        auto& slot = solutions_[levelIndex];
        if (slot) return slot.get();
        LevelManager* levels = LevelManager::Instance();
        auto list = levels ? levels->levelListConfig() : nullptr;
        if (!list || levelIndex < 0 || size_t(levelIndex) >= list->levelList.size()) return nullptr;
        std::string file = LevelRunner::SolutionFile(*list->levelList[size_t(levelIndex)]);
        auto replay = std::make_unique<Replay>();
        if (file.empty() || !Replay::Load(file, *replay)) return nullptr;
        slot = std::move(replay);
        return slot.get();
    }

  private:
    std::map<int, std::unique_ptr<Replay>> solutions_;
};
