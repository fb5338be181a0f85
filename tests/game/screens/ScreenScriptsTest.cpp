/*
 * Runs the built game binary once per script through the shell, headless and with a data folder of
 * its own, and takes exit code 0 as the sign that the script passed. Where a case names an event,
 * the analytics file left in that folder is searched as well.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../ui/PanelFixture.h"
#include "BuildSettings.h"

namespace {

// Each screen reached by `trapwise --headless --script`, as a player would
// reach it, with a fresh data folder and English phrases.
TEST(ScreenScripts, EveryScriptReachesItsScreens) {
    if (!std::filesystem::exists(TRAPWISE_BINARY)) GTEST_SKIP() << "trapwise is not built";
    const std::string dir = TRAPWISE_SOURCE_DIR "/tests/data/scripts/";
    struct Case {
        const char* script;
        std::string remote;  // --remote-config, empty for none
        std::string event;   // text of an event service A must have written, or empty
    };
    const Case cases[] = {
        {"splash_to_level_list.txt", "", ""},
        {"level_list.txt", "", ""},
        {"store.txt", "", ""},
        {"store_ad.txt", "", ""},
        {"tip_ad.txt", "", ""},
        {"store_ad_skipped.txt", "", R"({"name":"fail_status","value":"close"})"},
        {"language.txt", "", ""},
        {"test_panel.txt", "", ""},
        {"version_tip.txt", "file://" + dir + "min_version_high.json", ""},
        {"network_error.txt", "file://" + dir + "no_such_document.json", ""},
    };
    for (const Case& c : cases) {
        // Without a debug build only this case is dropped; the remaining scripts still run.
        if (std::string(c.script) == "test_panel.txt" && !build::kDebugBuild) continue;
        SCOPED_TRACE(c.script);
        uitest::TempDir data;
        // LC_ALL is emptied because a set value would override LANG and could change the language.
        std::string cmd = std::string("LANG=en_US.UTF-8 LC_ALL= SDL_VIDEODRIVER=dummy ") +
                          "SDL_AUDIODRIVER=dummy '" + TRAPWISE_BINARY +
                          "' --headless --data-dir '" + data.str() + "' --script '" + dir +
                          c.script + "'" +
                          (c.remote.empty() ? "" : " --remote-config '" + c.remote + "'") + " > '" +
                          data.str() + "/out.txt' 2>&1";
        int status = std::system(cmd.c_str());
        // system() returns a wait status, so WEXITSTATUS means something only after a normal exit;
        // a failure here ends the whole test, later scripts included.
        ASSERT_TRUE(WIFEXITED(status));
        std::string out;
        if (WEXITSTATUS(status) != 0) {
            std::ifstream in(data.str() + "/out.txt");
            std::string line;
            while (std::getline(in, line))
                if (line.find(".txt:") != std::string::npos) out += line + "\n";
        }
        EXPECT_EQ(WEXITSTATUS(status), 0) << out;
        // The match is on raw text, so key order and spacing count; an absent file reads as empty
        // and fails the check.
        if (!c.event.empty()) {
            std::ifstream in(data.str() + "/analytics/service-a.jsonl");
            std::string all(std::istreambuf_iterator<char>(in), {});
            EXPECT_NE(all.find(c.event), std::string::npos) << "no " << c.event << " in:\n" << all;
        }
    }
}

}  // namespace
