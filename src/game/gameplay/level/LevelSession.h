#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/GameEventType.h"
#include "game/core/ObjectArray.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/level/Replay.h"

class BaseLevel;
class LevelProblems;
class LevelControls;

enum class LevelOutcome { None, Success, Failure, LoadFailed };

// Plays one level without the game screen: builds it from its map, inits it,
// feeds the character from LevelControls, replays or records the inputs, and
// notes the outcome ("Success" or "Failure" on the event bus). Used by
// `--level N`, `--record`, `--replay` and the solution tests. Needs the boot
// scene's managers (EventManager, CameraManager).
class LevelSession : public engine::Component {
  public:
    std::shared_ptr<const LevelConfig> config;
    // Replays point at this; the pointer events go in as mouse presses.
    const Replay* replay = nullptr;
    Replay* record = nullptr;
    // A person playing gets a fresh try after each death (the recording too).
    bool restartOnFailure = false;

    LevelOutcome outcome() const { return outcome_; }
    // Fixed steps the current try has run.
    uint64_t step() const;
    BaseLevel* level() const { return level_.get(); }
    LevelControls* controls() const { return controls_.get(); }
    int tries() const { return tries_; }

    // A pointer event the player made, in window pixels, for the recording.
    void RecordPointer(ReplayEvent::Kind kind, engine::Vec2 screenPx);
    // Builds the level anew.
    void Restart();
    // Builds the level from its files as they are now (`--watch`). When the
    // new version does not build, the one playing goes on and problems
    // holds why; false then.
    bool Reload(std::vector<std::string>& problems);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void GameHandler(const std::string& type, const ObjectArray& args);

  private:
    bool Build(LevelProblems* problems = nullptr);
    void InjectPointers();
    void SetControlActive(GameEventType type, const ObjectArray& args);

    engine::Ref<BaseLevel> level_;
    engine::Ref<engine::GameObject> levelObject_, controlsObject_;
    engine::Ref<LevelControls> controls_;
    LevelOutcome outcome_ = LevelOutcome::None;
    size_t nextPointer_ = 0;
    int tries_ = 0;
    bool listening_ = false;
};
