#include "game/screens/UIPanel_GameResult.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/FieldRefs.h"
#include "game/screens/ResultLabel.h"
#include "game/services/BuriedPointHelper.h"
#include "game/ui/DialogTranslateAnim.h"
#include "game/ui/ScreenArgs.h"
#include "game/ui/UIPanelHelper.h"

namespace {
void Hide(engine::GameObject& body) {
    auto* group = body.GetComponent<engine::CanvasGroup>();
    if (!group) group = body.AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
}
}  // namespace

void UIPanel_GameResult::SetArguments(const ObjectArray& arguments) {
    BaseUIPanel::SetArguments(arguments);
    _levelIndex = ResultScreenArgs::Unpack(arguments, "UIPanel_GameResult").levelIndex;
}

void UIPanel_GameResult::Init() {
    if (engine::Image* bg = ivBg.get()) Utils::SetupImageSize(*bg, FitType::Cover);
    if (engine::Button* b = btRestart.get()) b->onClick.AddListener([this] { ClickRestart(); });
    if (engine::Button* b = btHome.get()) b->onClick.AddListener([this] { ClickHome(); });
    ShowLevelNumber(tvLevel.get(), _levelIndex);
    // Unseen until its entrance starts, so no frame shows it at rest first.
    if (auto* anim = gameObject()->GetComponent<DialogTranslateAnim>())
        if (engine::RectTransform* body = anim->moveContent.get()) Hide(*body->gameObject());
}

// The body comes in as the dialogs do, and the background is there at once,
// so the screen never shows the empty stage behind it. In the first frame,
// not at the push: the body's paddings settle its resting place at their
// start, and the entrance must end there.
void UIPanel_GameResult::Update() {
    if (entered_) return;
    entered_ = true;
    auto* anim = gameObject()->GetComponent<DialogTranslateAnim>();
    engine::RectTransform* body = anim ? anim->moveContent.get() : nullptr;
    if (!body) return;
    if (auto* group = body->gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    anim->PlayForward(0, {});
}

bool UIPanel_GameResult::Leave() {
    if (left_) return false;
    left_ = true;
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
