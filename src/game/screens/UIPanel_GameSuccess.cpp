/*
 * Adds the way to the next level to the shared result screen and applauds when Init runs. The next
 * button goes through the base's Leave like replay and home, so whichever tap comes first decides.
 */
#include "game/screens/UIPanel_GameSuccess.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/gameplay/FeedbackHelper.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/FieldRefs.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_GameSuccess)

void UIPanel_GameSuccess::Init() {
    // The base wires replay and home and hides the body until its entrance.
    UIPanel_GameResult::Init();
    if (engine::Button* b = btNext.get()) b->onClick.AddListener([this] { ClickNext(); });
    FeedbackHelper::Applaud();
}

std::string_view UIPanel_GameSuccess::RestartPosition() const {
    return ButtonPosition::SuccessReplay;
}

std::string_view UIPanel_GameSuccess::HomePosition() const {
    return ButtonPosition::SuccessHome;
}

void UIPanel_GameSuccess::ClickNext() {
    if (!Leave()) return;
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::SuccessNext);
    // Index 4 leads to 5; no upper bound is checked here.
    if (LevelManager* levels = LevelManager::Instance()) levels->StartLevel(_levelIndex + 1);
}

bool UIPanel_GameSuccess::Deserialize(engine::FieldReader& reader) {
    return UIPanel_GameResult::Deserialize(reader) && ReadRef(reader, "btNext", btNext);
}
