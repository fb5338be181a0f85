/*
 * Runs one play of a level, from building its map to handing over to a result panel. SetArguments
 * must come before Init, which builds the map from the stored level, wires the buttons and reports
 * the start. After that the screen only reacts: buttons reach the character through Player(), and
 * bus events arrive at GameHandler. An outcome comes in two steps, first the event that reports
 * and stores it, then the one that pushes the result panel. The hint and pause dialogs share one
 * pattern: time goes to 0 before the push and back to 1 when the dialog pops.
 */
#include "game/screens/UIPanel_Game.h"

#include <cstdio>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/PointerEventData.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalConstant.h"
#include "game/core/LogUtils.h"
#include "game/core/StringExtension.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/GameFinish.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/level/LevelMapLoader.h"
#include "game/player/PlayerManager.h"
#include "game/screens/GameScreenControls.h"
#include "game/screens/LabelsGiveWay.h"
#include "game/services/Analytics.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"
#include "game/ui/OnPointerListener.h"
#include "game/ui/ScreenArgs.h"
#include "game/ui/UIPanelHelper.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_Game)

namespace {

// Changes out only when the read succeeds. p starts as the current reference, so a successful read
// that leaves p alone keeps the old value.
template <class T>
bool ReadRef(engine::FieldReader& reader, std::string_view field, engine::Ref<T>& out) {
    T* p = out.get();
    if (!reader.ReadComponent(field, p)) return false;
    out = p;
    return true;
}

// A dialog's result: its code by name in element 0, or nothing when closed.
template <class R>
std::optional<R> ResultCode(const ObjectArray& args, std::optional<R> (*parse)(std::string_view)) {
    if (args.empty()) return std::nullopt;
    // The code may also come as the enum value itself. The pointer form of any_cast gives null on
    // a wrong type instead of throwing, so an element that is neither counts as no result.
    if (const auto* r = std::any_cast<R>(&args[0])) return *r;
    if (const auto* s = std::any_cast<std::string>(&args[0])) return parse(*s);
    return std::nullopt;
}

// Two decimals, rounded: 12.5 gives "12.50". snprintf cuts a text that would not fit in buf rather
// than writing past it.
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

// Goes through the current world, not a panel's, because the dialog callbacks call it even when
// the panel that opened the dialog is gone.
void SetTimeScale(float scale) {
    if (engine::World* w = engine::World::Current()) w->time().SetTimeScale(scale);
}

}  // namespace

void UIPanel_Game::SetArguments(const ObjectArray& arguments) {
    BaseUIPanel::SetArguments(arguments);
    GameScreenArgs args = GameScreenArgs::Unpack(arguments);
    _levelIndex = args.levelIndex;
    _levelConfig = std::move(args.levelConfig);
}

void UIPanel_Game::Init() {
    _startTime = world().time().time();
    // None of the failures below ends Init. The controls are still wired, and without a level
    // Player() is null, so move and jump presses do nothing while the pause dialog still leads
    // home.
    if (!_levelConfig) {
        engine::Log::Error("UIPanel_Game: level " + LevelNumber() +
                           " has no level asset to play; the screen stays empty");
    } else if (engine::GameObject* root =
                   LevelMapLoader::Load(world(), _levelConfig->levelTemplate, nullptr,
                                        LevelLoadOptions::For(*_levelConfig))) {
        // Kept apart from _level so that OnPop can destroy the map even when its root has no
        // BaseLevel.
        levelObject_ = root;
        _level = root->GetComponent<BaseLevel>();
        if (BaseLevel* level = _level.get())
            level->Init(_levelConfig);
        else
            engine::Log::Error("UIPanel_Game: the map of '" + _levelConfig->name +
                               "' has no BaseLevel at its root");
    } else {
        engine::Log::Error("UIPanel_Game: level '" + _levelConfig->name +
                           "' could not be built from '" + _levelConfig->levelTemplate + "'");
    }

    if (auto* labels = gameObject()->AddComponent<LabelsGiveWay>()) {
        // A question asked at each use, not a stored pointer: it answers null once OnPop has
        // cleared _level.
        labels->level = [this] { return _level.get(); };
        if (engine::Text* number = tvLevel.get())
            labels->levelLabel = number->gameObject()->parent();
    }

    if (OnPointerListener* left = btLeft.get()) {
        // Holding writes the direction and letting go writes 0. The player is looked up on each
        // call, since the level can be gone while the button still lives.
        left->onPointerDownFixedUpdate.AddListener([this] {
            if (PlayerController* p = Player()) p->OnInputMove(-1);
        });
        left->onPointerUp.AddListener([this] {
            if (PlayerController* p = Player()) p->OnInputMove(0);
        });
    }
    if (OnPointerListener* right = btRight.get()) {
        right->onPointerDownFixedUpdate.AddListener([this] {
            if (PlayerController* p = Player()) p->OnInputMove(1);
        });
        right->onPointerUp.AddListener([this] {
            if (PlayerController* p = Player()) p->OnInputMove(0);
        });
    }
    // Jump acts on the press itself, while hint and pause wait for a full click.
    if (OnPointerListener* jump = btJump.get())
        jump->onPointerDown.AddListener([this] { ClickJump(); });
    if (engine::Button* tip = btTip.get()) tip->onClick.AddListener([this] { ClickTip(); });
    if (engine::Button* pause = btPause.get()) pause->onClick.AddListener([this] { ClickPause(); });
    // Keyboard and pads work on the same button objects as touch. Their restart skips the pause
    // dialog and goes straight to Restart.
    if (GameScreenControls* c = controls.get()) {
        c->btLeft = btLeft;
        c->btRight = btRight;
        c->btJump = btJump;
        c->btPause = btPause;
        c->onRestart = [this] { Restart(); };
    }
    if (engine::Text* label = tvLevel.get())
        label->SetText(engine::Localization::Format(StringExtension::Translation("ui/game/level"),
                                                    {{"n", LevelNumber()}}));

    Analytics::B().StartLevel(LevelNumber());
}

void UIPanel_Game::OnPop() {
    BaseUIPanel::OnPop();
    // Destroys the map by its root. With both references cleared, an input callback that still
    // arrives finds no player and does nothing.
    if (engine::GameObject* root = levelObject_.get()) world().Destroy(root);
    _level = nullptr;
    levelObject_ = nullptr;
}

void UIPanel_Game::OnEnable() {
    EventManager* bus = EventManager::Instance();
    // listening_ keeps adding and removing in pairs: a second OnEnable in a row would otherwise
    // register the handler twice. Without a bus it stays false, so a later OnEnable tries again.
    if (!bus || listening_) return;
    for (GameEventType type : kAllGameEventTypes)
        bus->AddListener(type, EventDelegate(this, &UIPanel_Game::GameHandler));
    listening_ = true;
}

void UIPanel_Game::OnDisable() {
    EventManager* bus = EventManager::Instance();
    if (!bus || !listening_) return;
    for (GameEventType type : kAllGameEventTypes)
        bus->RemoveListener(type, EventDelegate(this, &UIPanel_Game::GameHandler));
    listening_ = false;
}

// An unknown type parses to an empty optional, which equals none of the cases, so the event is
// ignored.
void UIPanel_Game::GameHandler(const std::string& type, const ObjectArray& args) {
    const std::optional<GameEventType> event = ParseGameEventType(type);
    UIPanelManager* manager = UIPanelManager::Instance();
    if (event == GameEventType::SuccessEvent || event == GameEventType::FailureEvent)
        CloseDialogsOver();
    if (event == GameEventType::SuccessEvent) {
        // Taps stay off from here until the Success branch has pushed its panel.
        if (manager) manager->SetBlockRaycasts(false);
        EventLevelSuccess();
        // Kept from the touch of the flag: a kill before the panel comes
        // must not lock a level the player saw won.
        if (LevelManager* levels = LevelManager::Instance()) levels->PassLevel(_levelIndex);
    } else if (event == GameEventType::FailureEvent) {
        if (manager) manager->SetBlockRaycasts(false);
        EventLevelFailure();
        // Also settles failureCause_, so it has to run before the Failure branch hands that on.
        CountDeath();
    } else if (event == GameEventType::Success) {
        // The panel goes up before taps come back, so none can land on the finished level in
        // between.
        UIPanelHelper::Instance().PushGameSuccess(_levelIndex, true);
        if (manager) manager->SetBlockRaycasts(true);
    } else if (event == GameEventType::Failure) {
        UIPanelHelper::Instance().PushGameFailure(_levelIndex, true, failureCause_);
        if (manager) manager->SetBlockRaycasts(true);
    } else if (event == GameEventType::SetJumpActive) {
        SetControlActive(btJump.get(), args);
    } else if (event == GameEventType::SetMoveLeftActive) {
        SetControlActive(btLeft.get(), args);
    } else if (event == GameEventType::SetMoveRightActive) {
        SetControlActive(btRight.get(), args);
    }
}

// A control hidden while held lets go first: otherwise the character would
// walk on with the last value the button wrote.
void UIPanel_Game::SetControlActive(OnPointerListener* control, const ObjectArray& args) {
    if (!control || args.empty()) return;
    const bool* active = std::any_cast<bool>(&args[0]);
    if (!active) {
        engine::Log::Warning("UIPanel_Game: a control change without a true or false; ignored");
        return;
    }
    // Only a control that is really held gets a release, and it gets it before it is made
    // inactive.
    if (!*active && control->isDown()) control->OnPointerUp(engine::PointerEventData{});
    // Nor may a press made before the jump went land after it.
    if (!*active && control == btJump.get())
        if (PlayerController* p = Player()) p->ForgetKeptJump();
    control->gameObject()->SetActive(*active);
}

// A dialog tapped open in the frame of the outcome (the frame's physics step
// runs after the tap) would hold time at 0 under a blocked screen, and the
// result screen would never come: the outcome closes it.
void UIPanel_Game::CloseDialogsOver() {
    UIPanelManager* manager = UIPanelManager::Instance();
    // With this screen on top there is nothing to close.
    if (!manager || manager->stack().empty() || manager->TopPanel().panel.get() == this) return;
    // PopUntil is called only when this panel is in the stack. It changes the stack being walked,
    // so the loop must end with that call.
    for (const auto& entry : manager->stack())
        if (entry.panel.get() == this) return manager->PopUntil(UIPanelName::Game);
}

// A rival's win sends the failure twice; it is one death. The finish is
// used up before the first one when the rival, not a hazard, ended the play.
void UIPanel_Game::CountDeath() {
    if (deathCounted_) return;
    deathCounted_ = true;
    BaseLevel* level = _level.get();
    GameFinish* finish =
        level ? level->gameObject()->GetComponentInChildren<GameFinish>() : nullptr;
    // In every other case the cause stays empty and there is nothing to name.
    if (finish && finish->used()) failureCause_ = "ui/game/cause_rival";
    if (LevelManager* levels = LevelManager::Instance()) levels->AddDeath(_levelIndex);
}

// R or the pad's Back: the level again at once, left as a restart from the
// pause dialog leaves it.
void UIPanel_Game::Restart() {
    // Reported as a failure, but CountDeath is not called: giving up this way adds no death.
    EventLevelFailure();
    if (LevelManager* levels = LevelManager::Instance()) levels->StartLevel(_levelIndex);
}

// Looked up at each use instead of kept. Null when no level was built, when it has no player, and
// after OnPop.
PlayerController* UIPanel_Game::Player() const {
    BaseLevel* level = _level.get();
    return level ? level->Player() : nullptr;
}

std::string UIPanel_Game::LevelNumber() const {
    // Widened before adding, so the largest index cannot overflow: 0 gives "1" and 2147483647
    // gives "2147483648".
    return std::to_string(int64_t(_levelIndex) + 1);
}

void UIPanel_Game::EventLevelSuccess() {
    // Counted from Init: a start at 3.0 and a win at 15.5 log 12.50.
    double elapsed = world().time().time() - _startTime;
    LogUtils::Log("成功  耗时：" + Seconds(elapsed));
    Analytics::B().FinishLevel(LevelNumber());
    BuriedPointHelper::Instance().PassLevel(LevelNumber());
}

// Stands for every way a play ends without reaching the goal: a loss, a restart, going home from
// pause, or moving on from the hint dialog.
void UIPanel_Game::EventLevelFailure() {
    double elapsed = world().time().time() - _startTime;
    LogUtils::Log("失败  耗时：" + Seconds(elapsed));
    Analytics::B().FailLevel(LevelNumber());
}

void UIPanel_Game::ClickJump() {
    if (PlayerController* p = Player()) p->OnInputJump();
}

void UIPanel_Game::ClickTip() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::GameTip);
    // From here every path must bring time back: at once when no dialog opens, otherwise when it
    // pops.
    world().time().SetTimeScale(0);
    bool showTip = _tip;
    // A hint is paid for once per play. The first click spends one light and sets _tip, and later
    // clicks show the hint without spending. If the light cannot be spent, the dialog still opens,
    // with showTip false.
    if (!showTip) {
        PlayerManager* wallet = PlayerManager::Instance();
        if (wallet && wallet->UseLight(1)) {
            _tip = true;
            showTip = true;
        }
    }
    auto result = UIPanelHelper::Instance().PushTip(_levelConfig, showTip);
    if (!result) {
        // No dialog to bring time back: the level must not stay frozen.
        world().time().SetTimeScale(1);
        return;
    }
    // A reference, not a bare this: the panel may be destroyed before the dialog pops, and self
    // then gives null.
    engine::Ref<UIPanel_Game> self = this;
    result->onPop.push_back([self](const ObjectArray& args) {
        if (UIPanel_Game* panel = self.get()) panel->OnTipResult(args);
        SetTimeScale(1);
    });
}

void UIPanel_Game::OnTipResult(const ObjectArray& args) {
    auto code = ResultCode<GlobalConstant::ResultTip>(args, &GlobalConstant::ParseResultTip);
    // Closed without a choice: play simply goes on.
    if (!code) return;
    if (*code == GlobalConstant::ResultTip::AdTip) {
        // The next click on the hint button then spends no light.
        _tip = true;
        return;
    }
    // Any other code moves on. This play is reported as failed, yet the level is stored as passed:
    // from index 4, level 4 is passed and level 5 starts.
    EventLevelFailure();
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->PassLevel(_levelIndex);
        levels->StartLevel(_levelIndex + 1);
    }
}

void UIPanel_Game::ClickPause() {
    BuriedPointHelper::Instance().AllButtonClick(ButtonPosition::GamePause);
    world().time().SetTimeScale(0);
    // Handled as in ClickTip: no dialog means time resumes now, otherwise the pop does it after
    // the result is handled.
    auto result = UIPanelHelper::Instance().PushPause();
    if (!result) {
        world().time().SetTimeScale(1);
        return;
    }
    engine::Ref<UIPanel_Game> self = this;
    result->onPop.push_back([self](const ObjectArray& args) {
        if (UIPanel_Game* panel = self.get()) panel->OnPauseResult(args);
        SetTimeScale(1);
    });
}

void UIPanel_Game::OnPauseResult(const ObjectArray& args) {
    auto code = ResultCode<GlobalConstant::ResultPause>(args, &GlobalConstant::ParseResultPause);
    if (!code) return;
    // Both choices abandon the play, so it is reported before leaving. Anything but Home starts
    // the same level again.
    EventLevelFailure();
    if (*code == GlobalConstant::ResultPause::Home) {
        UIPanelHelper::Instance().PushLevelList(true);
    } else if (LevelManager* levels = LevelManager::Instance()) {
        levels->StartLevel(_levelIndex);
    }
}

bool UIPanel_Game::Deserialize(engine::FieldReader& reader) {
    // Stops at the first field that fails, leaving the later references as they were.
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "btLeft", btLeft) &&
           ReadRef(reader, "btRight", btRight) && ReadRef(reader, "btJump", btJump) &&
           ReadRef(reader, "btTip", btTip) && ReadRef(reader, "btPause", btPause) &&
           ReadRef(reader, "tvLevel", tvLevel) && ReadRef(reader, "controls", controls);
}
