/*
 * Drives ScriptRunner at three depths: parsing alone, a script run inside a headless game, and the
 * built binary started as a child process. The parse tests call Load and read error(), and need no
 * booted scene. The run tests go through ScriptRig, whose Run gives the script frames of its own
 * host, so a tap or a wait acts on the same world the test then inspects. An outcome is a number
 * throughout: 0 when the steps pass, 1 when one fails, 2 when the script does not parse.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ui/PanelFixture.h"
#include "engine/app/HeadlessHost.h"
#include "engine/app/ScriptRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "game/app/GameBoot.h"
#include "game/ui/UIPanelManager.h"
#include "support/LogCapture.h"

namespace {
using engine::ScriptRunner;

struct ParseCase {
    const char* line;
    const char* error;  // empty: parses
};

TEST(ScriptRunner, ParsesEachStepOrNamesTheBadLine) {
    const std::vector<ParseCase> cases = {
        {"# only a comment", ""},
        {"wait 1.5s", ""},
        {"wait 30f", ""},
        {"wait 2 seconds", ""},
        {"wait 250ms", ""},
        {"tap \"UIRoot/Main Camera\"", ""},
        {"tap 540 960", ""},
        {"release", ""},
        {"hold UIRoot/btLeft 1s", ""},
        {"key Space", ""},
        {"key Left 0.5s", ""},
        {"drag 100 200 300 400", ""},
        {"screenshot shot.png", ""},
        {"expect text UIRoot/tvTitle \"a \\\"quoted\\\" text\"", ""},
        {"frobnicate now", "unknown step 'frobnicate'"},
        {"wait", "expected a time"},
        {"wait 30", "expected a time"},
        {"wait 1.5f", "expected a time"},
        {"tap", "expected an object path or X Y"},
        {"hold UIRoot/btLeft", "then a time"},
        {"key NoSuchKey", "'NoSuchKey' is not a key name"},
        {"drag 1 2 3", "expected X1 Y1 X2 Y2"},
        {"expect visible X", "expect active|inactive|text"},
        {"expect text X", "expected the text"},
        {"tap \"unclosed", "a quote is not closed"},
        {"wait 1s and more", "unexpected 'and'"},
    };
    engine::World world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptRunner runner(world, {});
        std::string text = std::string("wait 1f\n") + c.line + "\n";
        bool ok = runner.Load(text, "t.txt");
        EXPECT_EQ(ok, std::string(c.error).empty()) << runner.error();
        if (!ok) {
            // rfind with position 0 can match only at the start, so this asks for a prefix: file,
            // line number, then the whole line echoed. The reason after it is searched for loosely
            // below.
            EXPECT_EQ(runner.error().rfind(std::string("t.txt:2: ") + c.line + ": ", 0), 0u)
                << runner.error();
            EXPECT_NE(runner.error().find(c.error), std::string::npos) << runner.error();
        }
    }
}

// The real game, booted headless, with the sample screen pushed over the splash.
class ScriptRig {
  public:
    // Members are built in the order they are declared, so data must stay above host: the host's
    // options are made from that folder. The log is also in place before this body boots the game.
    ScriptRig() : host(uitest::Options(data, TRAPWISE_ASSETS_DIR)) {
        engine::Resources::ClearCache();
        Analytics::InstallRecording();
        host.Boot([](engine::World& w) { LoadBootScene(w); });
        host.Frames(1);
        auto* m = UIPanelManager::Instance();
        m->AddConfig(ResManager::Instance()->Load<UIPanelConfig>("UIPanel/Sample/SampleScreen"),
                     true);
        m->Push(UIPanelName::Home, nullptr, {});
        host.Frames(1);
    }
    // Returns 2 by itself when the script does not load, else the code of the run. The message is
    // copied out because the runner dies on return.
    int Run(const std::string& script) {
        // The runner does not own a loop here: each frame it wants is played by the host with the
        // dt it asks for, so script time and game time advance together.
        ScriptRunner runner(host.world(), {[this](double dt) {
                                               host.Frame(dt);
                                               return true;
                                           },
                                           nullptr});
        if (!runner.Load(script, "s.txt")) return 2;
        int code = runner.Run();
        error = runner.error();
        return code;
    }
    uitest::TempDir data;
    engine::HeadlessHost host;
    LogCapture log;
    std::string error;
};

const char* kScreen = "UIRoot/Canvas/BasicContent/SampleScreen";

// A line that does not parse is echoed with its control bytes written out, so
// an escape sequence in a script cannot clear or retitle the terminal.
TEST(ScriptRunner, EchoesABadLineWithItsControlBytesEscaped) {
    engine::World world;
    ScriptRunner runner(world, {});
    EXPECT_FALSE(runner.Load("wait 1f\nfrob\x1b[2J\x07\tnow\x01\n", "t.txt"));
    // The whole line is echoed, but the unknown step is just its first word, which ends at the
    // tab. The tab comes out as \t, the other control bytes as \x and two hex digits.
    EXPECT_EQ(runner.error(),
              "t.txt:2: frob\\x1b[2J\\x07\\tnow\\x01: unknown step 'frob\\x1b[2J\\x07'");
}

TEST(ScriptRunner, TapsThroughTheInputSystemAndChecksTheScene) {
    ScriptRig t;
    int clicks = 0;
    t.host.Find(std::string(kScreen) + "/btSettings")
        ->GetComponent<engine::Button>()
        ->onClick.AddListener([&] { ++clicks; });
    // "expect inactive" passes for a path with no object, as NoSuchChild shows, while "expect
    // active" on such a path is a failure (see the next test).
    std::string s = std::string("expect active ") + kScreen + "\n" +
                    "expect inactive UIRoot/Canvas/BasicContent/UIPanel_Splash/NoSuchChild\n" +
                    "expect text " + kScreen + "/tvTitle \"Trapwise\"\n" + "tap " + kScreen +
                    "/btSettings\n" + "wait 0.5s\n";
    // Measured around the run on unscaled time: the final wait alone must account for at least 0.5
    // s.
    double before = t.host.world().time().unscaledTime();
    EXPECT_EQ(t.Run(s), 0) << t.error;
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(t.host.world().time().unscaledTime() - before, 0.5);
}

struct FailCase {
    const char* step;
    const char* why;
};

TEST(ScriptRunner, StopsAtTheFirstFailingStepWithItsLine) {
    const std::vector<FailCase> cases = {
        {"expect text UIRoot/Canvas/BasicContent/SampleScreen/tvTitle \"Other\"",
         "the text reads \"Trapwise\""},
        {"expect active UIRoot/Nothing", "no object at this path"},
        {"expect inactive UIRoot/Canvas", "the object is active"},
        {"expect text UIRoot/Canvas \"x\"", "the object has no Text"},
        {"tap UIRoot/Nothing", "no object at this path"},
        {"tap \"CameraManager/Main Camera\"", "not a UI object; give X Y instead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        ScriptRig t;
        EXPECT_EQ(t.Run(std::string("wait 2f\n") + c.step + "\nexpect active UIRoot/Nothing\n"), 1);
        EXPECT_EQ(t.error, std::string("s.txt:2: ") + c.step + ": " + c.why);
    }
}

// `trapwise --headless --script FILE` exits non-zero on a failed expectation.
TEST(ScriptRunner, TheGameExitsWithTheScriptsOutcome) {
    if (!std::filesystem::exists(TRAPWISE_BINARY)) GTEST_SKIP() << "trapwise is not built";
    uitest::TempDir dir;
    struct Run {
        const char* script;
        int code;
    };
    // One script per exit code: a true expectation gives 0, a false one gives 1, and "jump", which
    // is not a step, gives 2.
    for (Run r : {Run{"wait 5f\nexpect active UIRoot/Canvas/BasicContent/UIPanel_Splash\n", 0},
                  Run{"wait 5f\nexpect inactive UIRoot/Canvas\n", 1}, Run{"jump\n", 2}}) {
        SCOPED_TRACE(r.script);
        std::string file = dir.str() + "/s.txt";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the child process opens the file.
        std::ofstream(file) << r.script;
        // The dummy SDL drivers let the game start without a display or a sound device. The quotes
        // keep paths with spaces in one piece.
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                          TRAPWISE_BINARY + "' --headless --data-dir '" + dir.str() +
                          "' --script '" + file + "' >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        // WEXITSTATUS means something only for a process that ended by itself; one killed by a
        // signal must fail here first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), r.code);
    }
}

}  // namespace
