// The game binary as a user runs it: exit codes and the lines it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ui/PanelFixture.h"

namespace {

struct RunResult {
    int code = -1;
    std::string output;  // stdout and stderr together
    std::string LastLine() const {
        std::string text = output;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        size_t nl = text.rfind('\n');
        return nl == std::string::npos ? text : text.substr(nl + 1);
    }
};

RunResult RunGame(const std::string& args, const std::string& env = "") {
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + env + " '" +
                      std::string(TRAPWISE_BINARY) + "' " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class GameBinary : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(TRAPWISE_BINARY)) GTEST_SKIP() << "trapwise is not built";
    }
    std::string DataDir() const { return " --data-dir '" + data.str() + "'"; }
    uitest::TempDir data;
};

// Every mode refuses to run without its assets, and says last what it missed.
TEST_F(GameBinary, ABootWithoutAssetsFailsInEveryModeAndSaysWhere) {
    uitest::TempDir empty;
    uitest::TempDir broken;
    std::filesystem::create_directories(broken.str() + "/Scenes");
    std::ofstream(broken.str() + "/Scenes/Boot.json") << "{ not json";
    struct Case {
        std::string args;
        std::string lastLine;  // a part of it
    };
    const std::string nope = " --assets /nonexistent/trapwise-assets";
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
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_EQ(r.LastLine().rfind("trapwise: cannot start: ", 0), 0u) << r.output;
        EXPECT_NE(r.LastLine().find(c.lastLine), std::string::npos) << r.output;
    }
}

}  // namespace
