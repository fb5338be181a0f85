/*
 * Keeps the progress through one level list and opens levels from it. Init takes the list and
 * reads its stored progress; while there is no list, the counts read as zero and nothing is
 * stored. PassLevel and AddDeath write under keys made from the list's id, and StartLevel goes
 * through navigation_, which Awake fills with the panel helpers.
 */
#include "game/gameplay/LevelManager.h"

#include <algorithm>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/Layers.h"
#include "game/ui/UIPanelHelper.h"

TRAPWISE_REGISTER_COMPONENT(LevelManager)

using engine::PlayerPrefs;

void LevelManager::Awake() {
    BaseManager<LevelManager>::Awake();
    Layers::Register();
    // Replaces whatever navigation was set before, so SetNavigation must come after Awake to last.
    navigation_.pushGame = [](int index, Level level) {
        UIPanelHelper::Instance().PushGame(index, std::move(level), true, false);
    };
    navigation_.pushLevelList = [] { UIPanelHelper::Instance().PushLevelList(true); };
}

void LevelManager::Init(std::shared_ptr<const LevelListConfig> levelListConfig) {
    levelListConfig_ = std::move(levelListConfig);
    // Reset before the null check, so a missing list does not keep the previous list's progress.
    passLevelIndex_ = 0;
    if (!levelListConfig_) {
        engine::Log::Warning("LevelManager: no level list");
        return;
    }
    passLevelIndex_ =
        PlayerPrefs::GetInt(PrefsKeys::LevelListPassLevelIndex(levelListConfig_->Id()), 0);
    // A garbled store cannot lock the first level or open levels below 0.
    if (passLevelIndex_ < 0) passLevelIndex_ = 0;
}

void LevelManager::PassLevel(int levelIndex) {
    if (!levelListConfig_) return;
    // Cleared ahead of the progress check, so winning an old level again also resets its deaths:
    // with progress 5, winning level 2 clears its count and leaves the 5.
    const std::string deaths = PrefsKeys::LevelDeaths(levelListConfig_->Id(), levelIndex);
    if (PlayerPrefs::HasKey(deaths)) {
        PlayerPrefs::DeleteKey(deaths);
        PlayerPrefs::Save();
    }
    if (passLevelIndex_ >= levelIndex + 1) return;
    passLevelIndex_ = levelIndex + 1;
    PlayerPrefs::SetInt(PrefsKeys::LevelListPassLevelIndex(levelListConfig_->Id()),
                        passLevelIndex_);
    PlayerPrefs::Save();
}

int LevelManager::Deaths(int levelIndex) const {
    if (!levelListConfig_) return 0;
    // A garbled count reads as none rather than as a negative number.
    return std::max(
        0, PlayerPrefs::GetInt(PrefsKeys::LevelDeaths(levelListConfig_->Id(), levelIndex), 0));
}

int LevelManager::AddDeath(int levelIndex) {
    if (!levelListConfig_) return 0;
    int deaths = Deaths(levelIndex);
    // Stays at the largest value, where one more would overflow.
    if (deaths < std::numeric_limits<int32_t>::max()) ++deaths;
    PlayerPrefs::SetInt(PrefsKeys::LevelDeaths(levelListConfig_->Id(), levelIndex), deaths);
    PlayerPrefs::Save();
    return deaths;
}

void LevelManager::StartLevel(int levelIndex) {
    // No list counts as zero levels, so every index then leads to the level list, as does the
    // index just past the last level. Progress is not checked here; a caller that wants levels
    // locked must compare with PassLevelIndex first.
    size_t count = levelListConfig_ ? levelListConfig_->levelList.size() : 0;
    if (levelIndex < 0 || size_t(levelIndex) >= count) {
        if (navigation_.pushLevelList) navigation_.pushLevelList();
        return;
    }
    if (navigation_.pushGame)
        navigation_.pushGame(levelIndex, levelListConfig_->levelList[size_t(levelIndex)]);
}
