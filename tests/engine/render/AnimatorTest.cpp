/*
 * Drives an Animator through a small controller written to disk and checks which state, frame and
 * sprite path come out. The fixture puts the Animator and a SpriteRenderer on one object. Tests
 * set bools or call Play, then move time with Advance, which runs whole world frames, and read the
 * pose back from both components. SetController comes first in each test, since it picks the entry
 * state and resets the parameters.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// A power of two, so it and the clip times used below are exact in binary: a frame at 8 fps lasts
// 0.125 s, which is exactly 8 ticks, and sums of ticks do not drift across a frame boundary.
constexpr double kDt = 1.0 / 64;

// No transition leads to Finish, so only Play reaches it. Run takes 3 / 8 = 0.375 s per cycle and
// Finish ends after 2 / 8 = 0.25 s; the step times in the cases are chosen from these, so changing
// an fps or a frame count means changing them too.
constexpr const char* kController = R"({
  "parameters": {"run": false, "jump": false},
  "entry": "Idle",
  "states": {
    "Idle":   {"frames": ["Art/idle"], "fps": 4},
    "Run":    {"frames": ["Art/run0", "Art/run1", "Art/run2"], "fps": 8},
    "Jump":   {"frames": ["Art/jump"]},
    "Finish": {"frames": ["Art/win0", "Art/win1"], "fps": 8, "loop": false}
  },
  "transitions": [
    {"from": "Idle", "to": "Run", "when": {"run": true}},
    {"from": "Run", "to": "Idle", "when": {"run": false}},
    {"from": "*", "to": "Jump", "when": {"jump": true}},
    {"from": "Jump", "to": "Idle", "when": {"jump": false}},
    {"from": "Finish", "to": "Idle", "afterEnd": true}
  ]
})";

class AnimatorFixture : public RenderFixture {
  protected:
    AnimatorFixture() {
        for (const char* f : {"idle", "run0", "run1", "run2", "jump", "win0", "win1"})
            WritePng(std::string("Art/") + f + ".png", 10, 10, kRed);
        WriteText("Anim/hero.json", kController);
        obj = world.CreateObject("Hero");
        sprite = obj->AddComponent<SpriteRenderer>();
        anim = obj->AddComponent<Animator>();
    }
    // Runs whole ticks, rounding a partial one up: 0.1875 s is 12 frames. The small margin keeps a
    // rounding error in t from adding one frame too many at the end.
    void Advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kDt) world.Frame(kDt);
    }

    World world;
    GameObject* obj;
    SpriteRenderer* sprite;
    Animator* anim;
};

TEST_F(AnimatorFixture, RunsStatesTransitionsPlayAndFreeze) {
    enum Op { SetBool, Play, Advance, Disable, Enable };
    struct Step {
        Op op;
        const char* name = "";
        bool value = false;
        double seconds = 0;
    };
    // After the steps, state, frame and sprite must all match. In the last case the disabled
    // second must not count: 0.125 s after enabling gives frame 1, whereas 1.125 s would be 9
    // frames on and wrap to frame 0. Cases that Play Run also set "run", or the transition back to
    // Idle would fire on the next update.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* state;
        int frame;
        const char* spritePath;
    } cases[] = {
        {"entry state shows its first frame at once", {}, "Idle", 0, "Art/idle"},
        {"a bool moves Idle to Run on the next update",
         {{SetBool, "run", true}, {Advance, "", false, kDt}},
         "Run",
         0,
         "Art/run0"},
        {"a looping state cycles its frames",
         {{SetBool, "run", true}, {Advance, "", false, kDt}, {Advance, "", false, 0.25}},
         "Run",
         2,
         "Art/run2"},
        {"and wraps to the first",
         {{Play, "Run"}, {SetBool, "run", true}, {Advance, "", false, 0.375}},
         "Run",
         0,
         "Art/run0"},
        {"an any-state transition wins over the state's own",
         {{SetBool, "run", true}, {SetBool, "jump", true}, {Advance, "", false, kDt}},
         "Jump",
         0,
         "Art/jump"},
        {"clearing the bool goes back",
         {{SetBool, "jump", true},
          {Advance, "", false, kDt},
          {SetBool, "jump", false},
          {Advance, "", false, kDt}},
         "Idle",
         0,
         "Art/idle"},
        {"Play jumps to a named state", {{Play, "Finish"}}, "Finish", 0, "Art/win0"},
        {"a state that does not loop holds its last frame",
         {{Play, "Finish"}, {Advance, "", false, 0.1875}},
         "Finish",
         1,
         "Art/win1"},
        {"an after-end transition waits for the clip",
         {{Play, "Finish"}, {Advance, "", false, 0.25}, {Advance, "", false, kDt}},
         "Idle",
         0,
         "Art/idle"},
        {"Play of an unknown state keeps the current one",
         {{Play, "Nowhere"}},
         "Idle",
         0,
         "Art/idle"},
        {"a disabled animator freezes its pose",
         {{SetBool, "run", true},
          {Play, "Run"},
          {Advance, "", false, 0.125},
          {Disable},
          {SetBool, "jump", true},
          {Advance, "", false, 1}},
         "Run",
         1,
         "Art/run1"},
        {"and goes on when enabled again",
         {{Play, "Run"},
          {SetBool, "run", true},
          {Disable},
          {Advance, "", false, 1},
          {Enable},
          {Advance, "", false, 0.125}},
         "Run",
         1,
         "Art/run1"},
    };
    LogCapture log;  // the unknown state warns
    for (const Case& c : cases) {
        // The cases share one animator, and one of them leaves it disabled. Setting the same
        // controller again returns it to Idle with both bools false, so no case depends on the one
        // before.
        anim->SetEnabled(true);
        anim->SetController("Anim/hero");
        for (const Step& s : c.steps) {
            switch (s.op) {
                case SetBool:
                    anim->SetBool(s.name, s.value);
                    break;
                case Play:
                    anim->Play(s.name);
                    break;
                case Advance:
                    // The enumerator Advance hides the fixture's method inside this test, so the
                    // call has to go through this.
                    this->Advance(s.seconds);
                    break;
                case Disable:
                    anim->SetEnabled(false);
                    break;
                case Enable:
                    anim->SetEnabled(true);
                    break;
            }
        }
        EXPECT_EQ(anim->currentState(), c.state) << c.what;
        EXPECT_EQ(anim->currentFrame(), c.frame) << c.what;
        EXPECT_EQ(sprite->sprite().path(), c.spritePath) << c.what;
    }
}

TEST_F(AnimatorFixture, ParametersStartAtTheirDefaultsAndUnknownOnesWarnOnce) {
    LogCapture log;
    anim->SetController("Anim/hero");
    EXPECT_FALSE(anim->GetBool("run"));
    anim->SetBool("run", true);
    EXPECT_TRUE(anim->GetBool("run"));
    anim->SetBool("fly", true);
    anim->SetBool("fly", true);
    // An unknown name reads as false even after being set to true; the set does not create the
    // parameter. The count below also covers this read, so it may not log the same warning again.
    EXPECT_FALSE(anim->GetBool("fly"));
    EXPECT_EQ(log.Count("no bool parameter 'fly'"), 1);
    // A new controller starts over from its defaults.
    anim->SetController("Anim/hero");
    EXPECT_FALSE(anim->GetBool("run"));
}

TEST_F(AnimatorFixture, AControllerThatDoesNotLoadGivesOneLineAndThePlaceholder) {
    // A null file means that nothing is written and a path with no file behind it is asked for.
    // The other texts are each refused as a whole: in the third, state A is valid but is not
    // entered either.
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        const char* logged;
    } cases[] = {
        {"missing", nullptr, nullptr, "file not found"},
        {"not JSON", "Anim/broken.json", "{ states: ", "is not valid JSON"},
        {"a transition to nowhere", "Anim/bad.json",
         R"({"states": {"A": {"frames": ["Art/idle"]}}, "transitions": [{"from": "A", "to": "B"}]})",
         "names a state that does not exist"},
        {"a frame that is not a path", "Anim/frames.json", R"({"states": {"A": {"frames": [3]}}})",
         "frames are sprite paths"},
    };
    for (const Case& c : cases) {
        // Controllers are asked for without their extension, so "Anim/broken.json" becomes
        // "Anim/broken". Each file name here needs a dot, since without one rfind gives npos and
        // the string constructor throws.
        std::string path = c.file ? std::string(c.file, std::string_view(c.file).rfind('.'))
                                  : std::string("Anim/missing");
        if (c.file) WriteText(c.file, c.text);
        // A fresh capture for each case, so the total of one line below counts this case alone.
        LogCapture log;
        anim->SetController(path);
        anim->SetController(path);  // asked again: still one line
        // Lets the animator update once without a controller, which must add no line of its own.
        Advance(kDt);
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_EQ(log.Count(c.logged), 1) << c.what;
        EXPECT_TRUE(sprite->sprite().placeholder()) << c.what;
        EXPECT_EQ(anim->currentState(), "") << c.what;
        anim->Play("Idle");  // harmless without a controller
    }
}

}  // namespace
