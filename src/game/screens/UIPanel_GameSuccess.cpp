#include "game/screens/UIPanel_GameSuccess.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/gameplay/FeedbackHelper.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/FieldRefs.h"
#include "game/screens/ResultLabel.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/ScreenArgs.h"
#include "game/ui/UIPanelHelper.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_GameSuccess)

void UIPanel_GameSuccess::SetArguments(const ObjectArray& arguments) {
    BaseUIPanel::SetArguments(arguments);
    _levelIndex = ResultScreenArgs::Unpack(arguments, "UIPanel_GameSuccess").levelIndex;
}

void UIPanel_GameSuccess::Init() {
    if (engine::Image* bg = ivBg.get()) Utils::SetupImageSize(*bg, FitType::Cover);
    if (engine::Button* b = btNext.get()) b->onClick.AddListener([this] { ClickNext(); });
    if (engine::Button* b = btHome.get()) b->onClick.AddListener([this] { ClickHome(); });
    if (engine::Button* b = btRestart.get()) b->onClick.AddListener([this] { ClickRestart(); });
    ShowLevelNumber(tvLevel.get(), _levelIndex);
    FeedbackHelper::Applaud();
}

bool UIPanel_GameSuccess::Leave() {
    if (_left) return false;
    _left = true;
    return true;
}

void UIPanel_GameSuccess::ClickNext() {
    if (!Leave()) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::SuccessNext);
    if (LevelManager* levels = LevelManager::Instance()) levels->StartLevel(_levelIndex + 1);
}

void UIPanel_GameSuccess::ClickHome() {
    if (!Leave()) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::SuccessHome);
    UIPanelHelper::Instance().PushLevelList(true);
}

void UIPanel_GameSuccess::ClickRestart() {
    if (!Leave()) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::SuccessReplay);
    if (LevelManager* levels = LevelManager::Instance()) levels->StartLevel(_levelIndex);
}

bool UIPanel_GameSuccess::Deserialize(engine::FieldReader& reader) {
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "ivBg", ivBg) &&
           ReadRef(reader, "btNext", btNext) && ReadRef(reader, "btHome", btHome) &&
           ReadRef(reader, "btRestart", btRestart) && ReadRef(reader, "tvLevel", tvLevel);
}
