#include "game/screens/UIPanel_GameResult.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/FieldRefs.h"
#include "game/screens/ResultLabel.h"
#include "game/services/BuriedPointHelper.h"
#include "game/ui/UIPanelHelper.h"

void UIPanel_GameResult::SetArguments(const ObjectArray& arguments) {
    BaseUIPanel::SetArguments(arguments);
    _levelIndex = ArgAt<int32_t>(arguments, 0);
}

void UIPanel_GameResult::Init() {
    if (engine::Image* bg = ivBg.get()) Utils::SetupImageSize(*bg, FitType::Cover);
    if (engine::Button* b = btRestart.get()) b->onClick.AddListener([this] { ClickRestart(); });
    if (engine::Button* b = btHome.get()) b->onClick.AddListener([this] { ClickHome(); });
    ShowLevelNumber(tvLevel.get(), _levelIndex);
}

bool UIPanel_GameResult::Leave() {
    if (_left) return false;
    _left = true;
    return true;
}

void UIPanel_GameResult::ClickRestart() {
    if (!Leave()) return;
    BuriedPointHelper::Instance().AllButtonClick(RestartPosition());
    if (LevelManager* levels = LevelManager::Instance()) levels->StartLevel(_levelIndex);
}

void UIPanel_GameResult::ClickHome() {
    if (!Leave()) return;
    BuriedPointHelper::Instance().AllButtonClick(HomePosition());
    UIPanelHelper::Instance().PushLevelList(true);
}

bool UIPanel_GameResult::Deserialize(engine::FieldReader& reader) {
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "ivBg", ivBg) &&
           ReadRef(reader, "btRestart", btRestart) && ReadRef(reader, "btHome", btHome) &&
           ReadRef(reader, "tvLevel", tvLevel);
}
