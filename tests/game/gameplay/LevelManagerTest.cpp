/*
 * Covers how level progress is kept and where starting a level leads, then how level and list
 * configs load from JSON. The first group uses eight levels made in memory, reads progress both
 * from the manager and straight from the preferences, and records navigation callbacks as text.
 * The second writes JSON files into a temporary asset root and checks the loaded configs and the
 * log lines for broken ones.
 */
#include <fstream>

#include "GameplayFixture.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/LevelManager.h"

namespace {

class LevelManagerTest : public GameplayFixture {
  protected:
    // Init is left to each test, so that a test can put a stored value in place before it is read.
    void SetUp() override {
        GameplayFixture::SetUp();
        levels = boot->AddComponent<LevelManager>();
        auto list = std::make_shared<LevelListConfig>();
        for (int i = 0; i < 8; ++i) {
            auto level = std::make_shared<LevelConfig>();
            // Names count from one and indexes from zero: index 0 is level_01 and index 7 is
            // level_08.
            level->name = "level_0" + std::to_string(i + 1);
            level->levelTemplate = "Levels/Maps/" + level->name;
            list->levelList.push_back(level);
        }
        this->list = list;
        levels->SetNavigation({[this](int i, LevelManager::Level l) {
                                   opened.push_back("Game " + std::to_string(i) + " " + l->name);
                               },
                               [this] { opened.push_back("LevelList"); }});
    }
    // The default of -1 tells "nothing stored" apart from a stored 0.
    int Stored() { return engine::PlayerPrefs::GetInt("pass_level_level_list_0", -1); }

    LevelManager* levels = nullptr;
    std::shared_ptr<const LevelListConfig> list;
    std::vector<std::string> opened;
};

TEST_F(LevelManagerTest, FreshInstallHasNothingPassed) {
    levels->Init(list);
    EXPECT_EQ(list->Id(), "level_list_0");
    EXPECT_EQ(levels->PassLevelIndex(), 0);
    EXPECT_EQ(Stored(), -1);
}

TEST_F(LevelManagerTest, ProgressOnlyEverGoesUpAndIsStoredAtOnce) {
    levels->Init(list);
    // The passed index counts from zero, and progress becomes the larger of its old value and that
    // index plus one: passing 5 at progress 2 gives 6, and passing 2 afterwards leaves 6. This
    // local type hides the fixture's Step method within the test.
    struct Step {
        int passed;
        int expected;
    };
    // Passing level 5 at progress 2 happens with levels unlocked for testing.
    for (Step s : {Step{0, 1}, Step{0, 1}, Step{1, 2}, Step{5, 6}, Step{2, 6}, Step{0, 6}}) {
        levels->PassLevel(s.passed);
        EXPECT_EQ(levels->PassLevelIndex(), s.expected) << "after passing " << s.passed;
        EXPECT_EQ(Stored(), s.expected);
    }
    // A later visit to the list reads what was saved.
    levels->Init(list);
    EXPECT_EQ(levels->PassLevelIndex(), 6);
}

TEST_F(LevelManagerTest, PassingAnEarlierLevelWritesNothing) {
    levels->Init(list);
    levels->PassLevel(2);
    engine::PlayerPrefs::SetInt("pass_level_level_list_0", 3);  // marker
    levels->PassLevel(1);
    EXPECT_EQ(Stored(), 3);
}

// With eight levels, 0 and 7 are the first and last valid indexes, while 8 and -1 lie just outside
// on either side.
TEST_F(LevelManagerTest, StartLevelOpensTheLevelOrTheListPastTheEnd) {
    levels->Init(list);
    levels->StartLevel(0);
    levels->StartLevel(7);
    levels->StartLevel(8);
    levels->StartLevel(-1);
    EXPECT_EQ(opened, (std::vector<std::string>{"Game 0 level_01", "Game 7 level_08", "LevelList",
                                                "LevelList"}));
}

// Passing index 7 brings progress to 8, equal to the size of the list, and index 8 then has no
// level to open.
TEST_F(LevelManagerTest, SkippingTheLastLevelPassesItAndReturnsToTheList) {
    levels->Init(list);
    levels->PassLevel(7);
    levels->StartLevel(8);
    EXPECT_EQ(levels->PassLevelIndex(), 8);
    EXPECT_EQ(opened, std::vector<std::string>{"LevelList"});
}

// The negative value is stored before Init, and progress still starts at 0.
TEST_F(LevelManagerTest, AGarbledStoredProgressReadsAsNothingPassed) {
    engine::PlayerPrefs::SetInt("pass_level_level_list_0", -4);
    levels->Init(list);
    EXPECT_EQ(levels->PassLevelIndex(), 0);
}

class LevelAssetTest : public GameplayFixture {
  protected:
    // Takes a resource path without its extension. The temporary stream closes at the end of its
    // statement, so the text is on disk before a test loads it.
    void Write(const std::string& path, const std::string& text) {
        auto file = assets.root() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    SoundAssets assets;  // an asset root of the test's own
};

// The JSON holds no name: it comes from the last part of the path, and the phrase keys are built
// from it.
TEST_F(LevelAssetTest, LevelConfigNamesItsMapAndItsPhraseKeys) {
    Write("Levels/Config/level_03", R"({"levelTemplate": "Levels/Maps/level_03"})");
    auto level = LevelConfig::LoadResource("Levels/Config/level_03");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "level_03");
    EXPECT_EQ(level->levelTemplate, "Levels/Maps/level_03");
    EXPECT_EQ(level->LevelDesc(), "level/level_03/desc");
    EXPECT_EQ(level->LevelTip(), "level/level_03/tip");
}

// Here b has a number where text belongs and c has no file, yet both keep a slot, so d stays at
// index 3. Progress and StartLevel go by index, so a dropped entry would shift every level after
// it.
TEST_F(LevelAssetTest, ABrokenLevelKeepsItsPlaceInTheList) {
    Write("Levels/Config/a", R"({"levelTemplate": "Levels/Maps/a"})");
    Write("Levels/Config/b", R"({"levelTemplate": 7})");
    Write("Levels/Config/d", R"({"levelTemplate": "Levels/Maps/d"})");
    Write("Levels/List", R"({"listType": "Normal", "levelList":
        ["Levels/Config/a", "Levels/Config/b", "Levels/Config/c", "Levels/Config/d"]})");
    auto list = LevelListConfig::LoadResource("Levels/List");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->levelList.size(), 4u);
    EXPECT_EQ(list->levelList[1]->name, "b");
    EXPECT_TRUE(list->levelList[1]->levelTemplate.empty());
    EXPECT_EQ(list->levelList[2]->name, "c");
    EXPECT_EQ(list->levelList[3]->levelTemplate, "Levels/Maps/d");
    EXPECT_EQ(log.Count("field 'levelTemplate'"), 1);
    EXPECT_EQ(log.Count("加载的资源不存在 Levels/Config/c"), 1);
}

TEST_F(LevelAssetTest, BrokenListsAreRefusedWithOneLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The cases are a list instead of an object, an unknown list type, and a missing levelList.
    // The last one is reported for the missing field, not for its numeric type.
    for (Case c : {Case{R"([1, 2])", "must be an object"},
                   Case{R"({"listType": "Hard", "levelList": []})", "field 'listType'"},
                   Case{R"({"listType": 0})", "field 'levelList'"}}) {
        Write("Levels/Broken", c.text);
        // Each case rewrites the same path, so a cached copy of the one before could otherwise be
        // read again.
        engine::Resources::ClearCache();
        // The log carries over from case to case, so only the increase is checked.
        int before = log.Count(c.line);
        EXPECT_EQ(LevelListConfig::LoadResource("Levels/Broken"), nullptr) << c.text;
        EXPECT_EQ(log.Count(c.line), before + 1) << c.text;
    }
}

}  // namespace
