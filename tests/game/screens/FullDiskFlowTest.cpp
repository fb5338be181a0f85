#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <set>
#include <string>

#include "LevelRoad.h"
#include "engine/i18n/Localization.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "support/FailingDisk.h"

namespace {

struct Language {
    const char* code;
    const char* toast;  // what a full disk shows
};

// A level won on a full disk: the player is told once, in the game's
// language, and the win reaches the file once there is room again, by the
// timer alone, with no further save by the game.
class FullDisk : public LevelRoad, public ::testing::WithParamInterface<Language> {
  protected:
    // Before the rig opens its store: its connection takes the default disk.
    static void SetUpTestSuite() { FailingDisk::Install(); }
    void TearDown() override { FailingDisk::Free(); }

    // The value on disk, read past the game's store; -1 when absent.
    int OnDisk(const std::string& key) {
        sqlite3* db = nullptr;
        int value = -1;
        std::string path = rig.data.str() + "/prefs.sqlite3";
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT ival FROM prefs WHERE key=?1", -1, &st, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    }
    // Notes each toast that has come up since the last look.
    void LookForToasts() {
        if (engine::GameObject* content = rig.host.Find("UIRoot/Canvas/ToastContent"))
            for (auto* text : content->GetComponentsInChildren<engine::Text>(true))
                if (seen.insert(text).second) shown.push_back(text->text());
    }
    bool Watch(
        double seconds, const std::function<bool()>& done = [] { return false; }) {
        return RunUntil(
            [&] {
                LookForToasts();
                return done();
            },
            seconds);
    }
    std::set<engine::Text*> seen;
    std::vector<std::string> shown;
};

TEST_P(FullDisk, AWinIsToldOnceAndSavedWhenRoomReturns) {
    ASSERT_TRUE(engine::Localization::Instance().SetLanguage(GetParam().code));
    const std::string key = "pass_level_level_list_0";
    ASSERT_EQ(OnDisk(key), -1);
    FailingDisk::Fill(ENOSPC);
    TapTile(0);
    PlaySolution(0);
    ASSERT_TRUE(Watch(20, [&] { return On(UIPanelName::GameSuccess); }));
    EXPECT_EQ(LevelManager::Instance()->PassLevelIndex(), 1);
    EXPECT_EQ(OnDisk(key), -1);
    EXPECT_EQ(engine::PlayerPrefs::Store().problem(), engine::SaveProblem::DiskFull);
    // Still full: the timer's saves fail too, and nothing more is shown.
    Watch(2 * engine::KeyValueStore::kRetrySeconds);
    EXPECT_EQ(shown, std::vector<std::string>{GetParam().toast});

    FailingDisk::Free();
    Watch(engine::KeyValueStore::kRetrySeconds + 0.1);
    EXPECT_EQ(engine::PlayerPrefs::Store().problem(), engine::SaveProblem::None);
    EXPECT_EQ(OnDisk(key), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FullDisk,
    ::testing::Values(Language{"en",
                               "The disk is full: progress can't be saved until there is room"},
                      Language{"zh-Hans", "磁盘已满：腾出空间之前无法保存进度"}),
    [](const auto& info) {
        return std::string(info.param.code == std::string("en") ? "English" : "Chinese");
    });

}  // namespace
