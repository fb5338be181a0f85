/*
 * Adds a death count, a cause and a retry key to the shared result screen. SetArguments keeps the
 * cause that Init later shows, and Update looks for the key each frame. Key and button both end in
 * ClickRestart, so the base's single way out covers them together.
 */
#include "game/screens/UIPanel_GameFailure.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/i18n/Localization.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/StringExtension.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/RetryKeys.h"
#include "game/screens/FieldRefs.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/ScreenArgs.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_GameFailure)

namespace {
// Shows text in label, or hides the label when there is none.
void ShowOrHide(engine::Text* label, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    label->gameObject()->SetActive(!text.empty());
}
}  // namespace

void UIPanel_GameFailure::SetArguments(const ObjectArray& arguments) {
    UIPanel_GameResult::SetArguments(arguments);
    // The base has already taken the level index from the same arguments; this second unpacking is
    // for the cause alone.
    cause_ = ResultScreenArgs::Unpack(arguments, "UIPanel_GameFailure").cause;
}

void UIPanel_GameFailure::Init() {
    UIPanel_GameResult::Init();
    LevelManager* levels = LevelManager::Instance();
    // Without a manager the count is 0, which hides the label. The game screen adds a death at the
    // FailureEvent, before the Failure event opens this screen, so the loss just suffered is
    // included.
    int deaths = levels ? levels->Deaths(_levelIndex) : 0;
    ShowOrHide(tvDeaths.get(), deaths > 0 ? engine::Localization::Format(
                                                StringExtension::Translation("ui/game/deaths"),
                                                {{"n", std::to_string(deaths)}})
                                          : std::string());
    // An empty key is never looked up; it becomes an empty text, which hides the label.
    ShowOrHide(tvCause.get(),
               cause_.empty() ? std::string() : StringExtension::Translation(cause_));
}

void UIPanel_GameFailure::Update() {
    UIPanel_GameResult::Update();
    TryAgainKey();
}

// Only while this screen takes taps: on top, and not under a blocked UI.
void UIPanel_GameFailure::TryAgainKey() {
    engine::Button* restart = btRestart.get();
    UIPanelManager* manager = UIPanelManager::Instance();
    if (!restart || !manager || manager->TopPanel().panel.get() != this) return;
    // A key does not pass through the tap system, so what would stop a tap on the button is
    // checked by hand: hidden, disabled, or under a group that takes no taps.
    if (!restart->gameObject()->activeInHierarchy() || !restart->IsInteractable() ||
        !engine::CanvasGroup::EffectiveBlocksRaycasts(*restart->gameObject()))
        return;
    if (RetryKeys::TryAgain(world())) ClickRestart();
}

// ClickRestart asks for this, so a retry by key is recorded under the same position as a tap.
std::string_view UIPanel_GameFailure::RestartPosition() const {
    return ButtonPosition::FailureReplay;
}

std::string_view UIPanel_GameFailure::HomePosition() const {
    return ButtonPosition::FailureHome;
}

bool UIPanel_GameFailure::Deserialize(engine::FieldReader& reader) {
    return UIPanel_GameResult::Deserialize(reader) && ReadRef(reader, "tvDeaths", tvDeaths) &&
           ReadRef(reader, "tvCause", tvCause);
}
