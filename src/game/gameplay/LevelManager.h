#pragma once
#include <functional>
#include <memory>

#include "game/core/BaseManager.h"
#include "game/gameplay/LevelListConfig.h"

// The current level list and the progress through it: how many levels from
// the start are passed, persisted under "pass_level_" + the list's id, and
// the deaths on each level until it is won.
class LevelManager : public BaseManager<LevelManager> {
  public:
    using Level = std::shared_ptr<const LevelConfig>;
    // Where StartLevel goes: the panel helpers, unless a test puts its own.
    struct Navigation {
        std::function<void(int levelIndex, Level level)> pushGame;
        std::function<void()> pushLevelList;
    };

    const std::shared_ptr<const LevelListConfig>& levelListConfig() const {
        return levelListConfig_;
    }
    int PassLevelIndex() const { return passLevelIndex_; }

    // Sets the list and reads its progress (0 when none is stored).
    void Init(std::shared_ptr<const LevelListConfig> levelListConfig);
    // Raises the progress to levelIndex + 1 and saves at once; never lowers it.
    void PassLevel(int levelIndex);
    // Deaths on the level since it was last won, kept under "deaths_" + the
    // list's id + "_" + the index; a pass clears them.
    int Deaths(int levelIndex) const;
    // One more death on the level, saved at once; the new count.
    int AddDeath(int levelIndex);
    // Opens the level in place of the top panel, or the level list with the
    // stack cleared when there is no such level.
    void StartLevel(int levelIndex);

    void SetNavigation(Navigation navigation) { navigation_ = std::move(navigation); }

    void Awake() override;

  private:
    std::shared_ptr<const LevelListConfig> levelListConfig_;
    int passLevelIndex_ = 0;
    Navigation navigation_;
};
