#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class SpriteRenderer;

// Runs an AnimatorController (format in AnimatorController.h) on the
// SpriteRenderer of its object: bool parameters, named states with frame
// animations, transitions. Advances on scaled time in Update, so a disabled
// Animator (or a paused game) holds its current frame.
class Animator : public Component {
  public:
    // Loads by resource path ("Demo/hero.anim"); a file that does not load is
    // reported once and the sprite shows the placeholder.
    void SetController(std::string_view path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Jumps to a state and plays it from its first frame.
    void Play(std::string_view stateName);

    // Empty when there is no controller.
    const std::string& currentState() const;
    int currentFrame() const { return frame_; }
    float stateTime() const { return time_; }

    void Awake() override;
    void Update() override;
    bool Deserialize(FieldReader& r) override;

  private:
    void Enter(int state);
    void Apply();
    bool Holds(const AnimatorController::Transition& t) const;
    void ShowPlaceholder();
    void Warn(const std::string& what) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::pair<std::string, bool>> values_;
    int state_ = -1;
    int frame_ = 0;
    float time_ = 0;
    bool failed_ = false;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
