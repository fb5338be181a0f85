#include "game/screens/UIPanel_GameFailure.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/FieldRefs.h"
#include "game/screens/ResultLabel.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/ScreenArgs.h"
#include "game/ui/UIPanelHelper.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_GameFailure)

void UIPanel_GameFailure::SetArguments(const ObjectArray& arguments) {
    BaseUIPanel::SetArguments(arguments);
    _levelIndex = ResultScreenArgs::Unpack(arguments, "UIPanel_GameFailure").levelIndex;
}

void UIPanel_GameFailure::Init() {
    if (engine::Image* bg = ivBg.get()) Utils::SetupImageSize(*bg, FitType::Cover);
    if (engine::Button* b = btRestart.get()) b->onClick.AddListener([this] { ClickRestart(); });
    if (engine::Button* b = btHome.get()) b->onClick.AddListener([this] { ClickHome(); });
    ShowLevelNumber(tvLevel.get(), _levelIndex);
}

bool UIPanel_GameFailure::Leave() {
    if (_left) return false;
    _left = true;
    return true;
}

void UIPanel_GameFailure::ClickRestart() {
    if (!Leave()) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::FailureReplay);
    if (LevelManager* levels = LevelManager::Instance()) levels->StartLevel(_levelIndex);
}

void UIPanel_GameFailure::ClickHome() {
    if (!Leave()) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::FailureHome);
    UIPanelHelper::Instance().PushLevelList(true);
}

bool UIPanel_GameFailure::Deserialize(engine::FieldReader& reader) {
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "ivBg", ivBg) &&
           ReadRef(reader, "btRestart", btRestart) && ReadRef(reader, "btHome", btHome) &&
           ReadRef(reader, "tvLevel", tvLevel);
}
