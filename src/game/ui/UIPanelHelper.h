#pragma once
#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/ui/UIPanelResult.h"

class LevelConfig;

// One typed push per panel the game opens: the panel's arguments (ScreenArgs.h
// packs and reads them), and the flags of the push. Every push of the
// game after the first panel goes through here. Each returns what the panel
// manager's Push returns (null when the panel could not be opened).
class UIPanelHelper : public Singleton<UIPanelHelper> {
  public:
    using Result = std::shared_ptr<UIPanelResult>;
    using Level = std::shared_ptr<const LevelConfig>;

    Result PushLevelList(bool clearTask);
    Result PushGame(int levelIndex, Level levelConfig, bool replace, bool inactive);
    Result PushGameSuccess(int levelIndex, bool replace);
    // cause: the phrase key of what ended the play, when the player could
    // not see it; empty for none.
    Result PushGameFailure(int levelIndex, bool replace, const std::string& cause = {});
    Result PushVersionTip();
    Result PushNetworkError();
    Result PushPause();
    Result PushTip(Level levelConfig, bool showTip);
    Result PushStore();
    Result PushSettings();
    Result PushTest();
    Result PushLanguage();

  private:
    friend class Singleton<UIPanelHelper>;
    UIPanelHelper() = default;
};
