/*
 * Checks how lists and 64-bit numbers are kept as plain text in the preferences, by writing
 * through one interface and reading through the other. Lists are joined with commas and cleaned of
 * empty pieces when read, while numbers fall back to the caller's default unless the whole text is
 * a decimal in range. The preferences are shared by the whole process, so they are cleared around
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefsKeys.h"
#include "game/core/PrefsUtil.h"

using engine::PlayerPrefs;

namespace {

class PrefsUtilTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefs::DeleteAll(); }
    void TearDown() override { PlayerPrefs::DeleteAll(); }
};

TEST_F(PrefsUtilTest, StringListReadsBackWithoutEmptyPieces) {
    struct Case {
        const char* stored;
        std::vector<std::string> read;
    };
    for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a,b,c", {"a", "b", "c"}},
                          Case{",a,,b,", {"a", "b"}}, Case{",,,", {}}}) {
        PlayerPrefs::SetString("k", c.stored);
        EXPECT_EQ(PrefsUtil::GetStringList("k"), c.read) << "stored '" << c.stored << "'";
    }
    EXPECT_TRUE(PrefsUtil::GetStringList("absent").empty());
}

TEST_F(PrefsUtilTest, SetStringListJoinsWithCommas) {
    PrefsUtil::SetStringList("k", {"level_1", "level_2"});
    EXPECT_EQ(PlayerPrefs::GetString("k"), "level_1,level_2");
    PrefsUtil::SetStringList("k", {});
    // Storing an empty list keeps the key with an empty text, so the default "x" is not used
    // below.
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetString("k", "x"), "");
}

TEST_F(PrefsUtilTest, AddIsExactAndOnceRemoveRewritesEvenWhenAbsent) {
    PrefsUtil::AddStringListValue("k", "a");
    PrefsUtil::AddStringListValue("k", "A");
    PrefsUtil::AddStringListValue("k", "a");
    EXPECT_EQ(PrefsUtil::GetStringList("k"), (std::vector<std::string>{"a", "A"}));
    // Reading skips the empty pieces, so "A" is found and the stored text stays untouched.
    // Removing a value writes the list back even if nothing matched, which turns ",a,,A," into
    // "a,A".
    PlayerPrefs::SetString("k", ",a,,A,");  // not normalised until someone writes
    PrefsUtil::AddStringListValue("k", "A");
    EXPECT_EQ(PlayerPrefs::GetString("k"), ",a,,A,") << "a value already there writes nothing";
    PrefsUtil::RemoveStringListValue("k", "missing");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "a,A");
    PrefsUtil::RemoveStringListValue("k", "a");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "A");
}

TEST_F(PrefsUtilTest, LongParsesDecimalTextOrGivesTheDefault) {
    struct Case {
        const char* stored;  // null: absent
        int64_t expected;
    };
    // Both ends of the 64-bit range are read exactly, and one past the maximum gives the default 7
    // rather than a clamped or wrapped number. A leading space, a plus sign, an exponent or
    // trailing letters also give 7.
    for (const Case& c :
         {Case{nullptr, 7}, Case{"-1", -1}, Case{"1735689600000", 1735689600000},
          Case{"9223372036854775807", INT64_MAX}, Case{"-9223372036854775808", INT64_MIN},
          Case{"9223372036854775808", 7}, Case{"12abc", 7}, Case{"", 7}, Case{" 5", 7},
          Case{"+5", 7}, Case{"1e3", 7}}) {
        // Clears the value of the previous case, or the absent case would depend on its place in
        // the list.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("t", c.stored);
        EXPECT_EQ(PrefsUtil::GetLong("t", 7), c.expected) << (c.stored ? c.stored : "(absent)");
    }
    PrefsUtil::SetLong("t", -42);
    EXPECT_EQ(PlayerPrefs::GetString("t"), "-42");
    EXPECT_EQ(PrefsUtil::GetLong("t", 0), -42);
}

TEST_F(PrefsUtilTest, KeyTexts) {
    // The list's name is appended to a fixed prefix, so each level list has its own key.
    EXPECT_EQ(PrefsKeys::LevelListPassLevelIndex("level_list_0"), "pass_level_level_list_0");
    EXPECT_EQ(PrefsKeys::FirstOpenTime, "first_open_time");
    EXPECT_EQ(PrefsKeys::PlayerLight, "light");
    EXPECT_EQ(PrefsKeys::PassLevel, "pass_level");
    EXPECT_STREQ(PrefsKeys::Music, "music");
    EXPECT_STREQ(PrefsKeys::Sound, "sound");
}

}  // namespace
