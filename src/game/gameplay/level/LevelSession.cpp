/*
 * Runs one level from build to outcome inside the scene. Start subscribes to the event bus and
 * then builds; Build makes the controls and the level and stores them only once both exist. Bus
 * events set the outcome, switch controls off and on, or lead to a new try through Restart.
 * LateUpdate feeds a replay's pointer events for the coming step, while RecordPointer writes live
 * ones down with the same numbering. Reload builds the new level beside the old one and drops the
 * old one only on success.
 */
#include "game/gameplay/level/LevelSession.h"

#include <any>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/core/EventManager.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/level/LevelControls.h"
#include "game/gameplay/level/LevelMapLoader.h"
#include "game/gameplay/level/LevelProblems.h"
#include "game/gameplay/level/ReplayPointers.h"
#include "game/gameplay/level/TiledMapReader.h"
#include "game/gameplay/level/TiledProject.h"

uint64_t LevelSession::step() const {
    // The controls count the fixed steps, so without them, as after a failed first build, the step
    // is 0.
    LevelControls* c = controls_.get();
    return c ? c->step() : 0;
}

void LevelSession::Start() {
    if (EventManager* bus = EventManager::Instance()) {
        for (GameEventType type : kAllGameEventTypes)
            bus->AddListener(type, EventDelegate(this, &LevelSession::GameHandler));
        // Remembered so that OnDestroy removes listeners only if they were added here.
        listening_ = true;
    }
    Build();
}

void LevelSession::OnDestroy() {
    if (!listening_) return;
    if (EventManager* bus = EventManager::Instance())
        for (GameEventType type : kAllGameEventTypes)
            bus->RemoveListener(type, EventDelegate(this, &LevelSession::GameHandler));
}

bool LevelSession::Build(LevelProblems* problems) {
    // Counted before anything can fail, so a failed try counts too; Reload puts the number back.
    ++tries_;
    outcome_ = LevelOutcome::None;
    nextPointer_ = 0;
    // Each try records from nothing, keeping only the level and map names, so the recording holds
    // the inputs of the latest try alone.
    if (record) *record = Replay{record->level, record->map, {}, 0};
    if (!config) {
        engine::Log::Error("LevelSession: no level to play");
        outcome_ = LevelOutcome::LoadFailed;
        return false;
    }
    // Made before the level, so its fixed step runs before the character's.
    engine::GameObject* controlsObject = world().CreateObject("LevelControls");
    LevelControls* controls = controlsObject->AddComponent<LevelControls>();
    controls->replay = replay;
    controls->record = record;
    const LevelLoadOptions options = LevelLoadOptions::For(*config);
    engine::GameObject* root =
        problems ? LevelMapLoader::Load(world(), config->levelTemplate, nullptr, *problems, options)
                 : LevelMapLoader::Load(world(), config->levelTemplate, nullptr, options);
    BaseLevel* level = root ? root->GetComponent<BaseLevel>() : nullptr;
    if (!level) {
        engine::Log::Error("Level '" + config->name + "' could not be loaded from '" +
                           config->levelTemplate + "'");
        // The controls were made first, so they must go too, or each failed build would leave one
        // more of them in the scene. A root without a BaseLevel is no use either.
        world().Destroy(controlsObject);
        if (root) world().Destroy(root);
        outcome_ = LevelOutcome::LoadFailed;
        return false;
    }
    level->Init(config);
    controls->player = level->Player();
    // Stored only now that nothing can fail any more: on the failure paths the members still point
    // at the previous level, which Reload needs to let it play on.
    level_ = level;
    levelObject_ = root;
    controlsObject_ = controlsObject;
    controls_ = controls;
    return true;
}

bool LevelSession::Reload(std::vector<std::string>& problems) {
    // The files are read anew, not from the cache of the last build.
    engine::Resources::ClearCache();
    TiledProject::ResetShared();
    // Build resets the outcome, tries, pointer index and recording before it knows whether the
    // level loads, so they are saved here to be put back on failure.
    const LevelOutcome outcome = outcome_;
    const int tries = tries_;
    const size_t nextPointer = nextPointer_;
    const Replay recorded = record ? *record : Replay{};
    // A successful Build overwrites the members, so the old objects are held here to be destroyed
    // afterwards.
    engine::Ref<engine::GameObject> oldLevel = levelObject_, oldControls = controlsObject_;
    // Quiet, because the lines are handed back to the caller.
    LevelProblems found(config ? TiledMapReader::MapFile(config->levelTemplate) : "", true);
    if (!Build(&found)) {
        // The last good version plays on, as if nothing happened.
        outcome_ = outcome;
        tries_ = tries;
        nextPointer_ = nextPointer;
        if (record) *record = recorded;
        problems = found.lines();
        // Build can fail without adding a line, for instance with no config or a root that has no
        // BaseLevel; the caller still gets a reason.
        if (problems.empty()) problems.push_back("the level could not be built");
        return false;
    }
    if (engine::GameObject* l = oldLevel.get()) world().Destroy(l);
    if (engine::GameObject* c = oldControls.get()) world().Destroy(c);
    problems.clear();
    return true;
}

void LevelSession::Restart() {
    // Destruction waits for the frame's end; switched off now, the last try's
    // bodies leave the physics before the new level's first step, so they
    // cannot shove the new character off its start.
    if (engine::GameObject* l = levelObject_.get()) {
        l->SetActive(false);
        world().Destroy(l);
    }
    if (engine::GameObject* c = controlsObject_.get()) {
        c->SetActive(false);
        world().Destroy(c);
    }
    // Cleared before building, so that after a failed build level() and controls() give null and
    // no pointer events are fed or recorded.
    level_ = nullptr;
    controls_ = nullptr;
    Build();
}

void LevelSession::GameHandler(const std::string& type, const ObjectArray& args) {
    const std::optional<GameEventType> event = ParseGameEventType(type);
    if (!event) return;
    // Handled before the outcome check below, so controls can still be switched after the level
    // has ended.
    if (event == GameEventType::SetJumpActive || event == GameEventType::SetMoveLeftActive ||
        event == GameEventType::SetMoveRightActive) {
        SetControlActive(*event, args);
        return;
    }
    if (event == GameEventType::SuccessEvent || event == GameEventType::FailureEvent) {
        engine::Log::Info("Level '" + (config ? config->name : std::string()) + "': " + type +
                          " at step " + std::to_string(step()));
        return;
    }
    // The first outcome stands: a Failure that follows a Success changes nothing until the next
    // Build sets it back to None.
    if (outcome_ != LevelOutcome::None) return;
    if (event == GameEventType::Success) outcome_ = LevelOutcome::Success;
    if (event == GameEventType::Failure) {
        outcome_ = LevelOutcome::Failure;
        // Build resets the outcome within this call, so with restartOnFailure set a Failure is not
        // left for callers to see.
        if (restartOnFailure) Restart();
    }
}

// The game screen hides the matching button; here the control stops answering.
void LevelSession::SetControlActive(GameEventType type, const ObjectArray& args) {
    LevelControls* c = controls_.get();
    // The pointer form of any_cast gives null for a value that is not a bool instead of throwing,
    // and the event is then ignored.
    const bool* active = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    if (!c || !active) return;
    if (type == GameEventType::SetJumpActive) c->jumpActive = *active;
    if (type == GameEventType::SetMoveLeftActive) c->leftActive = *active;
    if (type == GameEventType::SetMoveRightActive) c->rightActive = *active;
}

void LevelSession::LateUpdate() {
    InjectPointers();
}

// Pointer events of step N go into the input system after step N - 1, so
// they are routed, through the camera as it stands then, before step N.
void LevelSession::InjectPointers() {
    if (!replay || !controls_.get()) return;
    // With 11 steps run, the events up to step 12 are fed. The returned index is kept, so no event
    // goes in twice.
    nextPointer_ = ReplayPointers::Feed(world(), *replay, nextPointer_, step() + 1);
}

void LevelSession::RecordPointer(ReplayEvent::Kind kind, engine::Vec2 screenPx) {
    // A replayed press is not recorded again.
    if (!record || replay || !controls_.get()) return;
    engine::Camera* camera = engine::Camera::Main(world());
    if (!camera) return;
    // Kept as a world point, so a replay can find the window point anew through its own camera. An
    // event made after step 11 is keyed to step 12, matching InjectPointers.
    ReplayEvent e{step() + 1, kind, camera->ScreenToWorldPoint(screenPx)};
    // Several moves within a step count as the last one.
    if (kind == ReplayEvent::Kind::PointerDrag && !record->events.empty() &&
        record->events.back().kind == kind && record->events.back().step == e.step)
        record->events.back() = e;
    else
        record->Add(e);
}
