/*
 * Plays an AnimatorController on the object's SpriteRenderer. Setting a controller copies its
 * parameter defaults and enters its entry state; each Update then either takes one transition or
 * advances the clock and picks a frame. Both ways end in Apply, which turns the state and frame
 * index into a sprite. The controller is shared and read-only, while parameter values, state and
 * time belong to this component.
 */
#include "engine/render/Animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// currentState returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;
}

void Animator::Warn(const std::string& what) const {
    // Repeats are recognised by their full text, so a wrong name used on every frame is logged
    // once per Animator.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    Log::Warning("Animator on '" + gameObject()->Path() + "': " + what);
}

void Animator::SetController(std::string_view path) {
    std::string error;
    auto c = AnimatorController::Load(path, error);
    if (!c) {
        // An empty error means that this path failed before and was already reported, so only the
        // placeholder is shown.
        if (!error.empty()) Log::Error("Animator on '" + gameObject()->Path() + "': " + error);
        controller_.reset();
        values_.clear();
        state_ = -1;
        failed_ = true;
        ShowPlaceholder();
        return;
    }
    SetController(std::move(c));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    failed_ = !controller_;
    // Setting a controller again also puts all parameters back to their defaults.
    values_ = controller_ ? controller_->parameters() : decltype(values_){};
    state_ = -1;
    if (controller_)
        Enter(controller_->entry());
    else
        ShowPlaceholder();
}

void Animator::ShowPlaceholder() {
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>())
        sr->SetSprite(Sprite::Placeholder());
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : values_)
        if (n == name) {
            v = value;
            return;
        }
    if (controller_) Warn("no bool parameter '" + std::string(name) + "'");
}

bool Animator::GetBool(std::string_view name) const {
    for (auto& [n, v] : values_)
        if (n == name) return v;
    return false;
}

void Animator::Play(std::string_view stateName) {
    if (!controller_) return;
    int s = controller_->FindState(stateName);
    if (s < 0) {
        Warn("no state '" + std::string(stateName) + "'");
        return;
    }
    // Entering is unconditional, so playing the current state restarts it.
    Enter(s);
}

const std::string& Animator::currentState() const {
    return controller_ && state_ >= 0 ? controller_->states()[size_t(state_)].name : kNoState;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    frame_ = 0;
    Apply();
}

void Animator::Apply() {
    if (!controller_ || state_ < 0) return;
    const auto& st = controller_->states()[size_t(state_)];
    if (st.frames.empty()) return;
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) {
        const Sprite& next = st.frames[size_t(std::clamp(frame_, 0, int(st.frames.size()) - 1))];
        // Setting an equal sprite again is skipped.
        if (!(sr->sprite() == next)) sr->SetSprite(next);
    }
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    if (t.from >= 0 && t.from != state_) return false;
    // Without this, an any-state transition whose conditions stay true would restart its target on
    // each update. A transition that names its own state in "from" may still restart it.
    if (t.from < 0 && t.to == state_) return false;
    if (t.afterEnd) {
        const auto& st = controller_->states()[size_t(state_)];
        // The clock is not wrapped for looping states, so this holds from the end of the first
        // pass onwards. At fps 0 the duration is 0 and it holds at once.
        if (time_ < st.duration()) return false;
    }
    for (auto& c : t.conditions)
        if (GetBool(c.parameter) != c.value) return false;
    return true;
}

void Animator::Awake() {
    // A controller set before the object was live may have had no sprite to drive.
    if (failed_)
        ShowPlaceholder();
    else
        Apply();
}

void Animator::Update() {
    if (!controller_ || state_ < 0) return;
    const auto& transitions = controller_->transitions();
    // Any-state transitions first, then the current state's own.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& t : transitions)
            if ((pass == 0) == (t.from < 0) && Holds(t)) {
                Enter(t.to);
                // The clock is not advanced in this update, so the new state begins at time 0 on
                // its first frame.
                return;
            }
    const auto& st = controller_->states()[size_t(state_)];
    time_ += world().time().deltaTime();
    int n = int(st.frames.size());
    int f = st.fps > 0 ? int(std::floor(time_ * st.fps)) : 0;
    // At 10 fps with 4 frames, time 0.55 gives frame 5: a looping state shows 5 % 4 = 1, any other
    // stays on 3. The modulo needs at least one frame, which Parse ensures.
    f = st.loop ? f % n : std::min(f, n - 1);
    if (f != frame_) {
        frame_ = f;
        Apply();
    }
}

bool Animator::Deserialize(FieldReader& r) {
    const auto* v = r.Raw("controller");
    // Without the key, the current controller and state stay as they are.
    if (!v) return true;
    if (v->is_string()) {
        // A controller file that does not load is a missing asset, reported
        // by SetController; the object still comes up, showing the placeholder.
        SetController(v->get<std::string>());
        return true;
    }
    if (v->is_object()) {
        std::string error;
        auto c = AnimatorController::Parse(*v, r.file(), error);
        if (!c) {
            r.Fail("controller", error);
            // A bad inline controller fails the load, unlike a missing file, and also clears any
            // earlier controller.
            SetController(std::shared_ptr<const AnimatorController>());
            return false;
        }
        SetController(std::move(c));
        return true;
    }
    SetController(std::shared_ptr<const AnimatorController>());
    return r.Fail("controller", "expected a controller path or an inline controller object");
}

TRAPWISE_REGISTER_COMPONENT(Animator)

}  // namespace engine
