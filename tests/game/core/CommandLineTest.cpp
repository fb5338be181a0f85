// The game binary as a user runs it: exit codes and the lines it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ui/PanelFixture.h"
#include "game/app/CommandLine.h"

namespace {

// A code of -1 means that no exit status was obtained: the pipe did not open or the status was not
// a normal exit. Real exit codes run from 0 to 255, so -1 can't match one.
struct RunResult {
    int code = -1;
    std::string output;  // stdout and stderr together
    // Newlines at the end are dropped first, or the search would stop at the final one and give an
    // empty line: "a\nb\n" gives "b". Text without a newline comes back whole, and empty output
    // gives an empty string.
    std::string LastLine() const {
        std::string text = output;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        size_t nl = text.rfind('\n');
        return nl == std::string::npos ? text : text.substr(nl + 1);
    }
};

// With no display; env: the variables to set (SDL's audio driver by default).
RunResult RunGame(const std::string& args, const std::string& env = "SDL_AUDIODRIVER=dummy") {
    // The inherited display and driver variables are removed before the given ones are set, so the
    // result does not depend on the desktop the tests run from. The arguments go to the shell as
    // they are, so callers must quote paths themselves. popen reads only stdout, hence the
    // redirect of stderr into it.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER " +
                      env + " '" + std::string(TRAPWISE_BINARY) + "' " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    // pclose waits for the process to end, so it comes after the output has been read to its end;
    // closing earlier could cut off a game that is still writing.
    int status = pclose(pipe);
    // WEXITSTATUS has a meaning only when WIFEXITED holds.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs the built game through the shell, with a data folder of its own for each test so that no
// saved state passes from one to the next.
class GameBinary : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a build without the game
        // reports skipped tests instead of failed ones.
        if (!std::filesystem::exists(TRAPWISE_BINARY)) GTEST_SKIP() << "trapwise is not built";
    }
    // The leading space lets this be appended straight to other arguments, and the quotes keep a
    // path with spaces in one piece.
    std::string DataDir() const { return " --data-dir '" + data.str() + "'"; }
    uitest::TempDir data;
};

// Puts a program name in front, as main would receive it, so callers list only the options. The
// vector is taken by value because the insert changes it.
CommandLine::Result Parse(std::vector<const char*> args, CommandLine& out) {
    args.insert(args.begin(), "trapwise");
    return CommandLine::Parse(int(args.size()), args.data(), out);
}

// Each option keeps the spelling and meaning it had; unknown options and bad
// values are refused with exit code 2 and the option named.
TEST(CommandLineParse, EachOptionLandsWhereItBelongs) {
    CommandLine c;
    CommandLine::Result r = Parse({"--data-dir",
                                   "/d",
                                   "--assets",
                                   "/a",
                                   "--headless",
                                   "--frames",
                                   "120",
                                   "--screenshot",
                                   "s.png",
                                   "--size",
                                   "800x600",
                                   "--software",
                                   "--fullscreen",
                                   "--script",
                                   "s.txt",
                                   "--check-levels",
                                   "--level",
                                   "3",
                                   "--record",
                                   "r.replay",
                                   "--replay",
                                   "p.replay",
                                   "--demo",
                                   "--remote-config",
                                   "",
                                   "--verbose"},
                                  c);
    // An exit code of -1 means the line was accepted and the program should go on. The assert
    // stops the test here, since the fields say nothing useful after a refusal.
    ASSERT_EQ(r.exitCode, -1) << r.err;
    EXPECT_EQ(c.host.dataDir, "/d");
    EXPECT_EQ(c.host.assetsDir, "/a");
    EXPECT_TRUE(c.headless);
    // One --frames value sets both the frame for the screenshot and the frame at which the window
    // quits.
    EXPECT_EQ(c.window.screenshotFrames, 120);
    EXPECT_EQ(c.window.quitAfterFrames, 120);
    EXPECT_EQ(c.window.screenshotPath, "s.png");
    EXPECT_EQ(c.window.width, 800);
    EXPECT_EQ(c.window.height, 600);
    EXPECT_TRUE(c.window.softwareRenderer);
    EXPECT_TRUE(c.window.fullscreen);
    EXPECT_EQ(c.script, "s.txt");
    EXPECT_TRUE(c.checkLevels);
    EXPECT_EQ(c.level.level, 3);
    EXPECT_EQ(c.level.recordFile, "r.replay");
    EXPECT_EQ(c.level.replayFile, "p.replay");
    EXPECT_TRUE(c.demo);
    // The optional tells an empty value that was given from an option that was left out; it must
    // hold a value before it is dereferenced below.
    ASSERT_TRUE(c.remoteConfig.has_value());
    EXPECT_EQ(*c.remoteConfig, "");  // turns the fetch off
    EXPECT_TRUE(c.verbose);

    CommandLine defaults;
    ASSERT_EQ(Parse({}, defaults).exitCode, -1);
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.remoteConfig.has_value());
    // Without --frames the two counts differ, 60 and 0, although the option sets them together.
    EXPECT_EQ(defaults.window.screenshotFrames, 60);
    EXPECT_EQ(defaults.window.quitAfterFrames, 0);  // the window runs until closed

    CommandLine twice;
    ASSERT_EQ(Parse({"--frames", "5", "--frames", "7"}, twice).exitCode, -1);
    EXPECT_EQ(twice.window.screenshotFrames, 7);  // the last one counts
    EXPECT_EQ(twice.window.quitAfterFrames, 7);
}

TEST(CommandLineParse, RefusesUnknownOptionsAndBadValuesWithExitCode2) {
    struct Case {
        std::vector<const char*> args;
        // A piece of text the error must contain: the option, the refused value in quotes, or the
        // expected form.
        const char* named;  // in the message
    };
    // Numbers must be used up to their last character, so "12x" is refused although it starts with
    // 12, and so is "100x100x" with its extra x. Zero and negative counts are refused, as is a
    // width of 63. An option at the end of the line with no value after it is an error too.
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"stray"}, "stray"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--frames"}, "--frames"},
        {{"--level", "0"}, "--level"},
        {{"--level", "-3"}, "--level"},
        {{"--size", "63x100"}, "WIDTHxHEIGHT"},
        {{"--size", "100x100x"}, "'100x100x'"},
        {{"--size", "big"}, "--size"},
        {{"--data-dir"}, "--data-dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        CommandLine out;
        CommandLine::Result r = Parse(c.args, out);
        EXPECT_EQ(r.exitCode, 2);
        // A refusal leaves the text for stdout empty and puts its message in err, which starts
        // with the program's name. Searching backwards from position 0 can match only at the
        // start, so a result of 0 means "begins with".
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("trapwise: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

// Collects the distinct long options in a text, so that help and man page can be compared whatever
// their layout and however often an option is repeated.
std::set<std::string> LongOptions(const std::string& text) {
    std::set<std::string> out;
    // In roff a dash is written "\\-".
    std::string plain = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    // A match starts and ends with a letter, so punctuation after an option is left out: "--size
    // WIDTHxHEIGHT" gives "--size".
    std::regex option("--[a-z][a-z-]*[a-z]");
    // The iterator refers to the text it searches, so the text has to be a named string that
    // outlives the loop.
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), option);
         it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// --help and the man page come from the one table: the same options, all of them.
TEST(CommandLineParse, HelpAndManPageListEveryOption) {
    CommandLine c;
    CommandLine::Result help = Parse({"--help"}, c);
    EXPECT_EQ(help.exitCode, 0);
    std::ostringstream man;
    CommandLine::WriteManPage(man);
    std::set<std::string> inHelp = LongOptions(help.out);
    // These names are checked first so that the comparison below can't pass merely because no
    // options were found in the help.
    for (const char* name : {"--size", "--software", "--fullscreen", "--version", "--help",
                             "--frames", "--screenshot", "--headless", "--verbose"})
        EXPECT_TRUE(inHelp.count(name)) << name << " missing from\n" << help.out;
    std::set<std::string> inMan = LongOptions(man.str());
    for (const std::string& name : inHelp) EXPECT_TRUE(inMan.count(name)) << name;
    // Section 6 of the manual is the one for games.
    EXPECT_NE(man.str().find(".TH TRAPWISE 6"), std::string::npos);

    CommandLine v;
    CommandLine::Result version = Parse({"--version"}, v);
    EXPECT_EQ(version.exitCode, 0);
    // regex_match must cover the whole text, so the version is one line with three numbers and a
    // newline, and nothing else.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("trapwise [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
}

// Every mode refuses to run without its assets, and says last what it missed.
TEST_F(GameBinary, ABootWithoutAssetsFailsInEveryModeAndSaysWhere) {
    // Two ways for an existing folder to fail: one has no boot scene at all, the other has one
    // that is not valid JSON. Each must give its own message.
    uitest::TempDir empty;
    uitest::TempDir broken;
    std::filesystem::create_directories(broken.str() + "/Scenes");
    // The unnamed stream closes at the end of this statement, so the file is fully written before
    // the game reads it.
    std::ofstream(broken.str() + "/Scenes/Boot.json") << "{ not json";
    struct Case {
        std::string args;
        std::string lastLine;  // a part of it
    };
    const std::string nope = " --assets /nonexistent/trapwise-assets";
    // The missing folder is tried in each mode with the other arguments that mode takes. The
    // replay and script files named here are not created, yet the last line must still be about
    // the assets.
    const std::vector<Case> cases = {
        {nope + " --headless --frames 60", "the assets folder /nonexistent/trapwise-assets"},
        {nope, "the assets folder /nonexistent/trapwise-assets"},
        {nope + " --check-levels", "does not exist"},
        {nope + " --headless --level 1 --replay x.replay", "does not exist"},
        {nope + " --headless --script x.txt", "does not exist"},
        {" --assets '" + empty.str() + "' --headless --frames 5",
         "the boot scene Scenes/Boot.json is missing from the assets folder " + empty.str()},
        {" --assets '" + broken.str() + "' --headless --frames 5",
         "the boot scene Scenes/Boot.json in " + broken.str() + " could not be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = RunGame(c.args + DataDir());
        // A failed start exits with 1, which keeps it apart from the 2 of a refused command line.
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_EQ(r.LastLine().rfind("trapwise: cannot start: ", 0), 0u) << r.output;
        EXPECT_NE(r.LastLine().find(c.lastLine), std::string::npos) << r.output;
    }
}

// Without a display the one line that says so is all there is: the display is
// looked for before the sound device, and SDL's own complaints stay muted.
TEST_F(GameBinary, NoDisplayGivesOneClearLine) {
    // The empty environment leaves the audio driver unset as well, so a complaint about sound
    // would show up in the output.
    RunResult r = RunGame(DataDir(), "");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.output.rfind("trapwise: cannot open the game window", 0), 0u) << r.output;
    // The first newline is also the last character, so the output is exactly one line.
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
}

// --frames N ends a window run by itself, with exit 0: the game's screens and
// a level that is neither won nor lost by then.
TEST_F(GameBinary, AWindowRunOfNFramesEndsByItselfWithExitZero) {
    for (const char* mode : {"--frames 3", "--level 2 --frames 3"}) {
        SCOPED_TRACE(mode);
        // SDL's dummy video driver lets the window open without a display, so this takes the
        // windowed path and not the headless one.
        RunResult r = RunGame(mode + DataDir(), "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(r.code, 0) << r.output;
    }
}

// --level N in the window counts the levels of the --assets folder's list,
// not of whatever folder the game would find by itself.
TEST_F(GameBinary, AWindowLevelRunTakesTheLevelListOfTheAssetsGiven) {
    namespace fs = std::filesystem;
    // Builds a copy of the assets out of links, in which only the level list differs. Levels is
    // made as a real folder and its files are linked one by one; writing the list through a linked
    // folder would overwrite the one in the source assets.
    uitest::TempDir assets;
    const fs::path source = TRAPWISE_ASSETS_DIR;
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "Levels")
            fs::create_directory_symlink(entry.path(),
                                         assets.str() + "/" + entry.path().filename().string());
    fs::create_directories(assets.str() + "/Levels");
    for (const auto& entry : fs::directory_iterator(source / "Levels"))
        if (entry.path().filename() != "LevelList.json")
            fs::create_symlink(entry.path(),
                               assets.str() + "/Levels/" + entry.path().filename().string());
    // The list names one level, while the test above runs level 2 from the game's usual assets.
    // Asking for level 2 here can therefore fail only if this list is the one that is counted.
    std::ofstream(assets.str() + "/Levels/LevelList.json")
        << R"({"listType": "Normal", "levelList": ["Levels/Config/level_01"]})";
    RunResult r = RunGame(" --assets '" + assets.str() + "' --level 2 --frames 3" + DataDir(),
                          "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("there is no level 2; the list has 1"), std::string::npos) << r.output;
}

TEST_F(GameBinary, VersionAndHelpExitZero) {
    RunResult version = RunGame("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.output.rfind("trapwise ", 0), 0u) << version.output;
    RunResult help = RunGame("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("--size WIDTHxHEIGHT"), std::string::npos) << help.output;
    // An option that merely begins with a known one is still unknown.
    RunResult unknown = RunGame("--version-please");
    EXPECT_EQ(unknown.code, 2) << unknown.output;
}

}  // namespace
