/*
 * Tests phrase lookup, token replacement, the choice of language and the handling of bad table
 * files. The fixture writes small JSON tables into a temporary folder, and Make loads a
 * Localization from them with a made-up list of system locales. Tests then change files or
 * settings, load again and compare texts and the current language. Log lines are collected through
 * a sink, so a test can demand exactly one line for a bad file. The last test leaves the fixture
 * aside and loads the shipped tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A temporary tables folder and state file per test, and the log lines written.
class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so tests do not share files even when they run at the same
        // time.
        dir_ = fs::temp_directory_path() /
               ("trapwise_l10n_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, above all a remembered language.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tables");
        Write("tables/languages.json",
              R"([{"code": "en", "name": "English"}, {"code": "zh-Hans", "name": "简体中文"}])");
        Write("tables/en.json",
              R"({"ui/ok": "OK", "greet": "Hello {name}, level {level}", "only_en": "English only",
                  "empty_zh": "from English"})");
        Write("tables/zh-Hans.json",
              R"({"ui/ok": "确定", "greet": "你好 {name}", "empty_zh": ""})");
        // The sink holds this, so TearDown must remove it before the fixture goes away.
        sink_ =
            Log::AddSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
        Log::SetConsole(false);
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        Log::SetConsole(true);
        fs::remove_all(dir_);
    }
    // Creates or replaces a file, but not its folder: ofstream makes no directories.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel, std::ios::binary | std::ios::trunc) << text;
    }
    // Loads a fresh instance from whatever the files hold now, so write or remove files before
    // calling it. Instances made within one test share the state file, which is how a remembered
    // choice passes from one to the next.
    Localization Make(std::vector<std::string> locales = {"en_US"}) {
        Localization::Options o;
        o.tablesDir = (dir_ / "tables").string();
        o.stateFile = (dir_ / "data" / "language.json").string();
        o.locales = [locales] { return locales; };
        Localization loc(o);
        loc.Load();
        return loc;
    }
    // Counts lines, not matches: a line that names the text twice adds one. The count covers the
    // whole test unless lines_ is cleared.
    int LinesMentioning(const std::string& what) const {
        int n = 0;
        for (auto& l : lines_) n += l.find(what) != std::string::npos;
        return n;
    }

    fs::path dir_;
    int sink_ = 0;
    std::vector<std::string> lines_;
};

TEST_F(LocalizationTest, LookupFallsBackFromCurrentToEnglishToKey) {
    Localization loc = Make({"zh_CN"});
    ASSERT_EQ(loc.CurrentLanguage(), "zh-Hans");
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"ui/ok", "确定"},                     // current language
        {"only_en", "English only"},           // missing in Chinese
        {"empty_zh", "from English"},          // empty text counts as missing
        {"no/such/phrase", "no/such/phrase"},  // the name itself
    };
    for (auto& c : cases) EXPECT_EQ(loc.Get(c.key), c.expected) << c.key;
    EXPECT_EQ(loc.Get("no/such/phrase", "fallback"), "fallback");
    // An empty fallback that is passed explicitly is honoured and does not turn into the key.
    EXPECT_EQ(loc.Get("no/such/phrase", ""), "");
}

TEST_F(LocalizationTest, TokensAreReplacedByName) {
    Localization loc = Make();
    loc.SetToken("name", "Ann");
    EXPECT_EQ(loc.Get("greet"), "Hello Ann, level {level}");  // no value: stays visible
    loc.SetToken("level", "3");
    EXPECT_EQ(loc.Get("greet"), "Hello Ann, level 3");
    // With the last argument false the tokens stay as written, although both have values by now.
    EXPECT_EQ(loc.Get("greet", "", false), "Hello {name}, level {level}");

    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{a}{b}", "12"},         {"{a", "{a"},     {"{}", "{}"}, {"{ a }", "{ a }"},
        {"x{a}y{zz}", "x1y{zz}"}, {"{{a}}", "{1}"},
    };
    // With a=1 and b=2, a name is matched exactly, spaces included, so "{ a }" stays. Unknown,
    // empty and unclosed tokens also stay as text. In "{{a}}" only the inner token is replaced,
    // which leaves the outer braces around the 1.
    for (auto& c : cases)
        EXPECT_EQ(Localization::Format(c.text, {{"a", "1"}, {"b", "2"}}), c.expected) << c.text;
}

TEST_F(LocalizationTest, ChangeEventFiresOncePerRealChangeAndSurvivesUnsubscribeInside) {
    Localization loc = Make();
    int calls = 0, other = 0;
    int otherId = 0;
    // The listener captures otherId by reference, because the second subscription gets its id only
    // afterwards.
    int id = loc.Subscribe([&] {
        ++calls;
        loc.Unsubscribe(otherId);  // removing a later listener mid-dispatch skips it
    });
    otherId = loc.Subscribe([&] { ++other; });

    EXPECT_TRUE(loc.SetLanguage("zh-Hans"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(loc.SetLanguage("zh-Hans"));  // unchanged: no event
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(loc.SetLanguage("fr"));
    EXPECT_EQ(loc.CurrentLanguage(), "zh-Hans");
    // A refused language is named in one log line and leaves the current one as it was.
    EXPECT_EQ(LinesMentioning("'fr'"), 1);

    loc.Unsubscribe(id);
    loc.SetLanguage("en");
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, ChosenLanguageIsRememberedOverTheSystemLocale) {
    {
        Localization first = Make({"en_GB"});
        EXPECT_EQ(first.CurrentLanguage(), "en");
        // Stores the choice, and with it creates the data folder that the garbled file is written
        // into further down.
        first.SetLanguage("zh-Hans");
    }
    Localization second = Make({"en_GB"});
    EXPECT_EQ(second.CurrentLanguage(), "zh-Hans");

    // A garbled memory: one line, then the system locale decides.
    Write("data/language.json", "{not json");
    Localization third = Make({"en_GB"});
    EXPECT_EQ(third.CurrentLanguage(), "en");
    // Counted over all three loads, so the first start, with no state file yet, must not log a
    // line about it.
    EXPECT_EQ(LinesMentioning("language.json"), 1);
}

TEST_F(LocalizationTest, FirstRunFollowsTheSystemLocale) {
    struct Case {
        std::vector<std::string> locales;
        const char* expected;
    } cases[] = {
        {{"zh_CN"}, "zh-Hans"},
        {{"zh"}, "zh-Hans"},
        {{"zh-Hant-TW"}, "zh-Hans"},
        {{"ZH_tw"}, "zh-Hans"},
        {{"en_US", "zh_CN"}, "en"},
        {{"fr_FR"}, "en"},
        {{"zu_ZA"}, "en"},
        {{}, "en"},
        {{"zha"}, "en"},
    };
    for (auto& c : cases) {
        // Chinese in any script, region or letter case gives zh-Hans, the one Chinese table. "zha"
        // shows that the language part has to match as a whole and not just begin with zh. With
        // en_US before zh_CN the first one wins, and unsupported or absent locales end at English.
        EXPECT_EQ(Localization::LanguageForLocales(c.locales), c.expected)
            << (c.locales.empty() ? "(none)" : c.locales[0]);
    }
    EXPECT_EQ(Make({"zh_CN"}).CurrentLanguage(), "zh-Hans");
    EXPECT_FALSE(fs::exists(dir_ / "data" / "language.json"));  // only a choice is stored
}

TEST_F(LocalizationTest, BrokenTableLogsOneLineAndShowsKeys) {
    // The text breaks off after the comma, so it is not valid JSON.
    Write("tables/zh-Hans.json", R"({"ui/ok": "确定",)");
    Localization loc = Make({"zh_CN"});
    EXPECT_EQ(LinesMentioning("zh-Hans.json"), 1);
    EXPECT_EQ(loc.CurrentLanguage(), "zh-Hans");
    // The Chinese phrase stood before the break, yet it is not used: a broken table is dropped as
    // a whole.
    EXPECT_EQ(loc.Get("ui/ok"), "OK");  // English still answers
    EXPECT_EQ(loc.Get("zh/only"), "zh/only");
}

TEST_F(LocalizationTest, MissingLanguageListStillOffersBothLanguages) {
    fs::remove(dir_ / "tables" / "languages.json");
    // Valid JSON, but an array where a table has to be an object; it counts as broken too.
    Write("tables/en.json", R"(["not", "an", "object"])");
    Localization loc = Make();
    EXPECT_EQ(LinesMentioning("languages.json"), 1);
    EXPECT_EQ(LinesMentioning("en.json"), 1);
    ASSERT_EQ(loc.Languages().size(), 2u);
    EXPECT_EQ(loc.Languages()[0].code, "en");
    EXPECT_EQ(loc.Get("ui/ok"), "ui/ok");
}

// Entries of the language list that cannot be used are skipped with a line
// each; a code never names a file outside the tables folder.
TEST_F(LocalizationTest, UnusableLanguageEntriesAreSkippedAndNeverLeaveTheFolder) {
    // Lies one level above the tables, exactly where "../secret" would lead from there. If the
    // code were used as a path, the phrase below would read "read from outside".
    std::ofstream(dir_ / "secret.json") << R"({"ui/ok": "read from outside"})";
    struct Case {
        const char* entry;
        const char* code;  // kept under this code, or null when skipped
        const char* name;
    };
    const Case cases[] = {
        {R"({"code": "fr", "name": 7})", "fr", "fr"},  // a name of another type: the code
        {R"({"code": "de", "name": null})", "de", "de"},
        {R"({"code": "../secret", "name": "Out"})", nullptr, nullptr},
        {R"({"code": "a/b"})", nullptr, nullptr},
        {R"({"code": ""})", nullptr, nullptr},
        {R"({"code": "en\u0000x"})", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        lines_.clear();
        // The list holds this one entry alone, so the line counted below belongs to it.
        Write("tables/languages.json", std::string("[") + c.entry + "]");
        Localization loc = Make();
        const Localization::Language* found = nullptr;
        for (auto& l : loc.Languages())
            if (c.code && l.code == c.code) found = &l;
        if (c.code) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->name, c.name);
        } else {
            EXPECT_EQ(loc.Languages().size(), 2u);  // only the two always offered
            EXPECT_EQ(LinesMentioning("languages.json"), 1);
        }
        // A code that did not make it into the list cannot be chosen either, so the English text
        // stays.
        EXPECT_FALSE(loc.SetLanguage("../secret"));
        EXPECT_EQ(loc.Get("ui/ok"), "OK");
    }
}

TEST(LocalizationAssets, ShippedTablesAgreeOnTheirPhrases) {
    Localization::Options o;
    o.tablesDir = std::string(TRAPWISE_ASSETS_DIR) + "/Localization";
    o.stateFile = (fs::temp_directory_path() / "trapwise_l10n_assets_unused.json").string();
    // A fixed locale keeps the test independent of the machine it runs on.
    o.locales = [] { return std::vector<std::string>{"en"}; };
    Localization loc(o);
    loc.Load();
    ASSERT_GE(loc.Languages().size(), 2u);
    for (const char* key : {"toast/level_lock", "toast/ad_not_ready", "feedback_from",
                            "ui/html/privacy", "ui/html/terms"}) {
        // Asked for each language separately, because Get would cover a phrase missing in Chinese
        // with the English one.
        EXPECT_TRUE(loc.Has(key, "en")) << key;
        EXPECT_TRUE(loc.Has(key, "zh-Hans")) << key;
    }
}

}  // namespace
}  // namespace engine
