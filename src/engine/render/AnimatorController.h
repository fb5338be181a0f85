#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// The states and transitions an Animator runs, as JSON data:
//
//   {
//     "parameters": {"run": false, "jump": false},   bool parameters, defaults
//     "entry": "Idle",                               first state (else the first by name)
//     "pixelsPerUnit": 100,                          of every frame (default 100)
//     "states": {
//       "Idle":   {"frames": ["Demo/hero_idle"], "fps": 4, "loop": true},
//       "Run":    {"frames": ["Demo/hero_run_0", "Demo/hero_run_1"], "fps": 10},
//       "Finish": {"frames": ["Demo/hero_win"], "loop": false}
//     },
//     "transitions": [
//       {"from": "Idle", "to": "Run", "when": {"run": true}},
//       {"from": "*", "to": "Jump", "when": {"jump": true}},
//       {"from": "Finish", "to": "Idle", "afterEnd": true}
//     ]
//   }
//
// Frames are sprite resource paths; "fps" defaults to 10 and "loop" to true.
// A transition fires when every parameter in "when" has the value given (and,
// with "afterEnd", once its state has played through). "from": "*" means any
// state; those are checked first, then the current state's own, in order of
// the list; the first that holds wins, one per update. An any-state
// transition never re-enters the state already playing.
class AnimatorController {
  public:
    struct State {
        std::string name;
        std::vector<Sprite> frames;
        float fps = 10;
        bool loop = true;
        float duration() const { return fps > 0 ? float(frames.size()) / fps : 0; }
    };
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    struct Transition {
        int from = -1;  // state index, -1 for any state
        int to = 0;
        std::vector<Condition> conditions;
        bool afterEnd = false;
    };

    // Cached by path; a file that does not load is reported once (in error)
    // and gives null.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path,
                                                          std::string& error);
    // source names the document in error messages.
    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& doc,
                                                     std::string_view source, std::string& error);
    static void ClearCache();

    const std::vector<std::pair<std::string, bool>>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int entry() const { return entry_; }
    int FindState(std::string_view name) const;

  private:
    std::vector<std::pair<std::string, bool>> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int entry_ = 0;
};

}  // namespace engine
