/*
 * Checks the files the desktop analytics services leave behind: one JSON object per line, with a
 * separate file for each service in the analytics folder. Some tests build the services directly
 * on a writer with a fixed clock, others install them and report through BuriedPointHelper as the
 * game does. Each then reads the files or the log back. The app key must appear in neither, and a
 * folder that cannot be written may cost a warning but must not stop the reports.
 */
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "ServicesFixture.h"
#include "game/services/AnalyticsFileWriter.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/DesktopAnalyticsServiceA.h"
#include "game/services/DesktopAnalyticsServiceB.h"

namespace {

// Returns the lines without their line ends. A file that cannot be opened gives an empty list, so
// the caller's check on the lines is what reports it.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DesktopAnalyticsTest : public ServicesFixture {
  protected:
    // The clock stands still, so every line carries the same time and can be compared as whole
    // text. Each call makes a new writer, and two of them can share a folder because each service
    // has its own file name.
    std::shared_ptr<AnalyticsFileWriter> Writer(const std::filesystem::path& dataDir) {
        return std::make_shared<AnalyticsFileWriter>(dataDir,
                                                     [] { return int64_t{1710072000123}; });
    }
    TempDir dir;
};

TEST_F(DesktopAnalyticsTest, EachCallIsOneJsonLineWithTimeCallAndArgumentsInOrder) {
    DesktopAnalyticsServiceA a(Writer(dir.path()));
    DesktopAnalyticsServiceB b(Writer(dir.path()));
    // No parameters and an empty set are different things in the file: the first leaves the field
    // out, while the "empty" event below writes an empty list.
    a.LogEvent("showRewarded_all");
    a.LogEvent("pass_level", {{"levelId", "3"}, {"day", "20240310-1"}});
    a.LogEvent("empty", {});
    // The start line records the channel but puts a placeholder where the app key would be.
    b.Start(build::kAnalyticsBAppKey, "GooglePlay");
    b.OnEvent("all_page");
    // B writes its parameters as one object, while A writes a list of name and value pairs. Both
    // keep the order given here.
    b.OnEvent("showInterstitial_fail",
              EventArgs{{"fail_status", "no_ad"}, {"adPosition", "游戏页面提示"}});
    b.OnPageStart("UIPanel_Splash");
    b.OnPageEnd("UIPanel_Splash");
    b.StartLevel("1");
    b.FinishLevel("1");
    b.FailLevel("2");
    b.SetLogEnabled(false);

    const std::vector<std::string> expectedA = {
        R"({"ts":1710072000123,"call":"logEvent","name":"showRewarded_all"})",
        R"({"ts":1710072000123,"call":"logEvent","name":"pass_level","parameters":[{"name":"levelId","value":"3"},{"name":"day","value":"20240310-1"}]})",
        R"({"ts":1710072000123,"call":"logEvent","name":"empty","parameters":[]})",
    };
    const std::vector<std::string> expectedB = {
        R"({"ts":1710072000123,"call":"start","appKey":"<hidden>","channel":"GooglePlay"})",
        R"({"ts":1710072000123,"call":"onEvent","key":"all_page"})",
        R"({"ts":1710072000123,"call":"onEvent","key":"showInterstitial_fail","map":{"fail_status":"no_ad","adPosition":"游戏页面提示"}})",
        R"({"ts":1710072000123,"call":"onPageStart","page":"UIPanel_Splash"})",
        R"({"ts":1710072000123,"call":"onPageEnd","page":"UIPanel_Splash"})",
        R"({"ts":1710072000123,"call":"startLevel","level":"1"})",
        R"({"ts":1710072000123,"call":"finishLevel","level":"1"})",
        R"({"ts":1710072000123,"call":"failLevel","level":"2"})",
        R"({"ts":1710072000123,"call":"setLogEnabled","enabled":false})",
    };
    // Both services are still alive at this point, so a line must reach the file with its call and
    // not wait for the writer to close.
    const auto linesA = ReadLines(dir.path() / "analytics" / "service-a.jsonl");
    const auto linesB = ReadLines(dir.path() / "analytics" / "service-b.jsonl");
    EXPECT_EQ(linesA, expectedA);
    EXPECT_EQ(linesB, expectedB);
    // Each line parses back on its own.
    for (const auto& line : linesA) EXPECT_EQ(nlohmann::ordered_json::parse(line).dump(), line);
    // ordered_json keeps the keys in the order of the file. Plain json would sort them, and the
    // text would no longer match the line.
    for (const auto& line : linesB) EXPECT_EQ(nlohmann::ordered_json::parse(line).dump(), line);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DesktopAnalyticsTest, LaterRunsAppendAndBrokenTextStillMakesALine) {
    // This service lives for one statement. The next one opens the same file and has to add to it,
    // not start it over.
    DesktopAnalyticsServiceA(Writer(dir.path())).LogEvent("first");
    DesktopAnalyticsServiceA a(Writer(dir.path()));
    a.LogEvent("all_button", {{"position", std::string("\xE8\xAF", 2)}});  // cut-off UTF-8

    const auto lines = ReadLines(dir.path() / "analytics" / "service-a.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "first");
    // The two bytes are the start of a three-byte character. They come back as a single U+FFFD, so
    // the line stays valid JSON.
    EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"][0]["value"], "\xEF\xBF\xBD");
}

TEST_F(DesktopAnalyticsTest, UnwritableDataDirWarnsOnceAndTheGameGoesOn) {
    // A data "directory" that is a plain file cannot hold analytics/.
    const auto blocked = dir.path() / "not-a-dir";
    // The temporary stream closes at the end of the statement, so the file exists before the
    // services are installed.
    std::ofstream(blocked) << "x";
    Analytics::InstallDesktop(blocked);
    auto& helper = BuriedPointHelper::Instance();
    DayManager::Instance().Init();
    // Drops what was logged so far, leaving only the lines of the reports below to be counted.
    log.lines.clear();

    helper.Init();
    helper.AllPage("进入UIPanel_Home");
    helper.Event("showRewarded_all");
    Analytics::B().OnPageEnd("UIPanel_Home");

    int warnings = 0;
    // The comparison adds 1 for a warning and 0 for anything else.
    for (const auto& line : log.lines) warnings += line.level == engine::LogLevel::Warning;
    // Several reports go to both services and none can be written, yet there is one warning in
    // all, not one per report or per service.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(log.Count("Analytics: cannot write \"" + blocked.string()), 1);
}

TEST_F(DesktopAnalyticsTest, AHeadlessRunLeavesFilesThatJqReadsAndNeverTheKey) {
    Analytics::InstallDesktop(dir.path());
    auto& helper = BuriedPointHelper::Instance();
    DayManager::Instance().Init();
    // These two reports come before Init on purpose, so B has to hold them.
    Analytics::B().OnPageStart("UIPanel_Splash");
    helper.AllPage("进入UIPanel_Splash");
    helper.Init();  // logging switched on in a debug build: B echoes each report
    helper.PassLevel("1");
    helper.UseStar(1, 2);
    Analytics::B().FailLevel("2");

    const std::string key(build::kAnalyticsBAppKey);
    // With its switch on, B echoes a start as well.
    TempDir other;
    // Writes to a folder of its own, so this extra start does not add a line to the file checked
    // below.
    DesktopAnalyticsServiceB echoing(Writer(other.path()));
    echoing.SetLogEnabled(true);
    echoing.Start(key, "GooglePlay");
    // The echoed start must be in the log, or the search for the key below would have nothing to
    // prove.
    ASSERT_EQ(log.Count("[analytics-b] start"), 1);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
    const auto fileA = dir.path() / "analytics" / "service-a.jsonl";
    const auto fileB = dir.path() / "analytics" / "service-b.jsonl";
    EXPECT_EQ(ReadAll(fileB).find(key), std::string::npos);

    // The held splash reports follow the start line, in order.
    std::vector<std::string> calls;
    for (const auto& line : ReadLines(fileB)) calls.push_back(nlohmann::json::parse(line)["call"]);
    // Both PassLevel and UseStar arrive as onEvent, which gives the two in a row after the log
    // switch.
    const std::vector<std::string> expected = {
        "start", "onPageStart", "onEvent", "setLogEnabled", "onEvent", "onEvent", "failLevel"};
    EXPECT_EQ(calls, expected);
    // A receives only the events, one each from AllPage, PassLevel and UseStar. Page starts and
    // level results go to B alone.
    EXPECT_EQ(ReadLines(fileA).size(), 3u);

    // Comes after the other checks, so a machine without jq loses only the last one.
    if (std::system("command -v jq > /dev/null 2>&1") != 0) GTEST_SKIP() << "jq not installed";
    for (const auto& file : {fileA, fileB}) {
        // With -e, jq also fails when its last result is null or false, so a final line without a
        // call is caught as well as text that does not parse.
        const std::string cmd = "jq -e -c .call '" + file.string() + "' > /dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << file;
    }
}

}  // namespace
