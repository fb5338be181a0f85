/*
 * Checks what each report sends to the two analytics services, what it logs and what it stores.
 * Sent calls gather in one recorder and log lines in another, and tests empty them between cases
 * so that exact counts hold. Once started, an event goes to B and then to A. Before Init, A still
 * receives events at once while B's are held back, which is why the tests of that phase use a
 * fixture that leaves Init out. Passed levels are also kept in the preferences, which stops a
 * repeated report even after a restart.
 */
#include "BuildSettings.h"
#include "ServicesFixture.h"
#include "engine/store/PlayerPrefs.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/AnalyticsParam.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/ButtonPosition.h"

using engine::PlayerPrefs;
using Args = std::vector<std::pair<std::string, std::string>>;

namespace {

// Service B started, the day tag fixed at "20240310-1".
class BuriedPointHelperTest : public ServicesFixture {
  protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        DayManager::Instance().Init();
        BuriedPointHelper::Instance().Init();
        // Init itself makes calls on B, and DayManager writes lines of its own. Both are dropped
        // here, since ExpectEvent wants exactly two calls in the recorder.
        recorder->Clear();
        log.lines.clear();
    }
    static BuriedPointHelper& Helper() { return BuriedPointHelper::Instance(); }

    // The two calls one Event makes, B first, then A.
    void ExpectEvent(const std::string& key, const Args& args) {
        // An empty map must arrive as a call without parameters, the same as if none had been
        // given.
        const bool withArgs = !args.empty();
        // Stops here on a wrong count, because the lines below index both calls.
        ASSERT_EQ(recorder->calls.size(), 2u);
        EXPECT_EQ(recorder->calls[0], (AnalyticsCall{'B', "OnEvent", key, withArgs, args}));
        EXPECT_EQ(recorder->calls[1], (AnalyticsCall{'A', "LogEvent", key, withArgs, args}));
    }
};

TEST_F(BuriedPointHelperTest, EventReachesBThenAWithParametersInOrder) {
    struct Case {
        const char* name;
        std::string key;
        EventArgs args;
        // A plain list of pairs, so the comparison covers the order of the parameters as well as
        // their values.
        Args expected;
    };
    // The last case sets a=1, b=2, a=3 and expects a=3, b=2: the later value replaces the earlier
    // one but stays in the first position.
    const Case cases[] = {
        {"empty map", "showRewarded_all", {}, {}},
        {"insertion order",
         "showRewarded_success",
         {{"adPosition", "商店获得灯泡"}, {"day", "20240310-1"}},
         {{"adPosition", "商店获得灯泡"}, {"day", "20240310-1"}}},
        {"reverse alphabetical order kept",
         "showInterstitial_fail",
         {{"fail_status", "no_ad"}, {"adPosition", "x"}},
         {{"fail_status", "no_ad"}, {"adPosition", "x"}}},
        {"music toggled off",
         std::string(AnalyticsEvent::ChangMusic),
         {{AnalyticsParam::Enable, AnalyticsParam::BoolText(false)}},
         {{"enable", "False"}}},
        {"name set twice keeps its place",
         "k",
         {{"a", "1"}, {"b", "2"}, {"a", "3"}},
         {{"a", "3"}, {"b", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->Clear();
        Helper().Event(c.key, c.args);
        ExpectEvent(c.key, c.expected);
    }
    EXPECT_TRUE(log.lines.empty()) << "Event itself writes no log line";
}

TEST_F(BuriedPointHelperTest, ShapedEventsLogAndSend) {
    struct Case {
        const char* name;
        // Held as a function so that the report is sent inside the loop, after the recorder and
        // the log are emptied, and not while the table is built.
        std::function<void()> send;
        std::string logLine;
        std::string key;
        Args args;
    };
    // For UseStar the first number becomes part of the parameter name and the second its value:
    // (3, 2) sends case3 = 2. A negative value goes through unchanged.
    const Case cases[] = {
        {"page",
         [] { Helper().AllPage("进入UIPanel_Splash"); },
         "event -- key: all_page  position: 进入UIPanel_Splash",
         "all_page",
         {{"position", "进入UIPanel_Splash"}}},
        {"button",
         [] { Helper().AllButtonClick(ButtonPosition::TipSkip); },
         "event -- key: all_button  position: 提示弹框点击跳过",
         "all_button",
         {{"position", "提示弹框点击跳过"}}},
        {"button x",
         [] { Helper().AllButtonClick("x"); },
         "event -- key: all_button  position: x",
         "all_button",
         {{"position", "x"}}},
        {"star",
         [] { Helper().UseStar(3, 2); },
         "event -- key: pass_level_star  case3: 2",
         "pass_level_star",
         {{"case3", "2"}}},
        {"star negative",
         [] { Helper().UseStar(0, -1); },
         "event -- key: pass_level_star  case0: -1",
         "pass_level_star",
         {{"case0", "-1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->Clear();
        log.lines.clear();
        c.send();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].text, c.logLine);
        ExpectEvent(c.key, c.args);
    }
}

TEST_F(BuriedPointHelperTest, PassLevelSendsIdAndDayAndStoresTheId) {
    Helper().PassLevel("3");

    ExpectEvent("pass_level", {{"levelId", "3"}, {"day", "20240310-1"}});
    EXPECT_EQ(PlayerPrefs::GetString("pass_level"), "3");
    // Two lines, because asking DayManager for the day tag logs a line of its own after the
    // event's.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "event -- key: pass_level  levelId: 3");
    EXPECT_EQ(log.lines[1].text, "dateAndDayTag: 20240310-1");
}

TEST_F(BuriedPointHelperTest, PassLevelGoesOncePerLevelAcrossARestart) {
    TempDir dir;
    const std::string path = (dir.path() / "prefs.sqlite3").string();
    // Each run: the game screen reports the finish to B, then the pass.
    auto run = [&] {
        // Each run opens the same file anew, so the second run knows of the first only through
        // what reached the disk.
        engine::KeyValueStore disk(path);
        PlayerPrefs::Bind(&disk);
        // This goes straight to B and is not filtered, so two runs give two finishes per level
        // while the pass is reported once.
        Analytics::B().FinishLevel("3");
        Helper().PassLevel("3");
        Analytics::B().FinishLevel("4");
        Helper().PassLevel("4");
        // The disk store dies when the lambda returns, so the preferences must point back to the
        // fixture's store before that.
        PlayerPrefs::Bind(&store);
    };
    run();
    // Only the log is emptied. The recorder keeps both runs, so the counts below cover them
    // together: a second report of either level would give 3 or more instead of 2.
    log.lines.clear();
    run();

    EXPECT_EQ(recorder->Find("OnEvent", "pass_level").size(), 2u) << "levels 3 and 4, once each";
    EXPECT_EQ(recorder->Find("LogEvent", "pass_level").size(), 2u);
    EXPECT_EQ(recorder->Find("FinishLevel", "3").size(), 2u);
    EXPECT_EQ(recorder->Find("FinishLevel", "4").size(), 2u);
    EXPECT_TRUE(log.lines.empty()) << "a repeated pass writes no line either";
    engine::KeyValueStore reopened(path);
    // The ids share one string, joined by commas in the order they were passed.
    EXPECT_EQ(reopened.GetString("pass_level"), "3,4");
}

TEST_F(BuriedPointHelperTest, PassLevelRefusesIdsTheListCannotHold) {
    // A comma separates ids in the stored string, so "3,4" would read back as two levels. A
    // refused id is neither sent nor stored, and each refusal logs its own message.
    for (const char* id : {"", "3,4"}) {
        SCOPED_TRACE(id);
        Helper().PassLevel(id);
        EXPECT_TRUE(recorder->calls.empty());
        EXPECT_EQ(PlayerPrefs::GetString("pass_level"), "");
    }
    EXPECT_EQ(log.Count("cannot be kept in \"pass_level\""), 2);
}

// Before Init, as when the splash panel reports its own page.
class BuriedPointHelperBeforeInitTest : public ServicesFixture {};

TEST_F(BuriedPointHelperBeforeInitTest, BHoldsReportsUntilInitThenDeliversInOrder) {
    auto& helper = BuriedPointHelper::Instance();
    // Page starts go to B alone, whereas AllPage goes to both services. That leaves one call in
    // the recorder, A's, and two reports waiting for B.
    Analytics::B().OnPageStart("UIPanel_Splash");
    helper.AllPage("进入UIPanel_Splash");

    ASSERT_EQ(recorder->calls.size(), 1u) << "A takes events at once";
    EXPECT_EQ(recorder->calls[0].service, 'A');
    recorder->Clear();

    helper.Init();
    helper.AllButtonClick("x");

    const std::string key(build::kAnalyticsBAppKey);
    // The start comes first, then the held reports in the order they were made, and only then the
    // log switch and new events. The held page event shows up for B alone, because A had it before
    // the recorder was cleared.
    const std::vector<AnalyticsCall> expected = {
        {'B', "Start", "", true, {{"appKey", key}, {"channel", "GooglePlay"}}},
        {'B', "OnPageStart", "UIPanel_Splash", false, {}},
        {'B', "OnEvent", "all_page", true, {{"position", "进入UIPanel_Splash"}}},
        {'B', "SetLogEnabled", "", true, {{"enabled", build::kDebugBuild ? "True" : "False"}}},
        {'B', "OnEvent", "all_button", true, {{"position", "x"}}},
        {'A', "LogEvent", "all_button", true, {{"position", "x"}}},
    };
    EXPECT_EQ(recorder->calls, expected);
    EXPECT_EQ(BuriedPointHelper::CHANNEL_ID, "GooglePlay");
    EXPECT_EQ(key.size(), 24u);
}

TEST_F(BuriedPointHelperBeforeInitTest, HeldReportsAreBoundedWithOneWarning) {
    auto& b = Analytics::B();
    // Five more than fit: the surplus is dropped, and the warning comes once, not five times.
    for (size_t i = 0; i < PendingAnalyticsServiceB::kMaxHeld + 5; ++i) b.OnPageStart("p");
    EXPECT_EQ(log.Count("reports are held"), 1);

    // Starting B releases what was held, which shows how many reports were kept.
    b.Start("k", "c");
    EXPECT_EQ(recorder->Find("OnPageStart", "p").size(), PendingAnalyticsServiceB::kMaxHeld);
}

}  // namespace
