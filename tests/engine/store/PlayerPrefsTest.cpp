#include <gtest/gtest.h>
#include <stdlib.h>

#include "StoreTestSupport.h"
#include "engine/store/DataDir.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"

using engine::DataDir;
using engine::KeyValueStore;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public TempDirTest {
  protected:
    void TearDown() override {
        PlayerPrefs::Bind(nullptr);
        PlayerPrefs::DeleteAll();
        TempDirTest::TearDown();
    }
};

TEST_F(PlayerPrefsTest, UnboundUsesMemoryAndBoundForwardsToTheStore) {
    PlayerPrefs::SetInt("light", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("light"), 4);
    EXPECT_FALSE(PlayerPrefs::Save()) << "nothing to save to";

    KeyValueStore store(path_);
    PlayerPrefs::Bind(&store);
    EXPECT_FALSE(PlayerPrefs::HasKey("light"));
    EXPECT_EQ(PlayerPrefs::GetInt("music", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("pass_level"), "");
    PlayerPrefs::SetInt("music", 0);
    PlayerPrefs::SetString("pass_level", "1,2");
    PlayerPrefs::DeleteKey("music");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(KeyValueStore(path_).GetString("pass_level"), "1,2");
    EXPECT_FALSE(KeyValueStore(path_).HasKey("music"));

    PlayerPrefs::Bind(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("light"), 4);
}

TEST_F(PlayerPrefsTest, DataDirPrefersTheHostOverTheEnvironment) {
    setenv("TRAPWISE_DATA_DIR", (dir_ / "from-env/").c_str(), 1);
    EXPECT_EQ(DataDir::Get(), (dir_ / "from-env").string()) << "no trailing slash";
    DataDir::Set((dir_ / "from-flag").string());
    EXPECT_EQ(DataDir::Get(), (dir_ / "from-flag").string());
    EXPECT_EQ(KeyValueStore::DefaultPath(), (dir_ / "from-flag" / "prefs.sqlite3").string());
    DataDir::Set("");
    EXPECT_EQ(DataDir::Get(), (dir_ / "from-env").string());
    unsetenv("TRAPWISE_DATA_DIR");
}

TEST_F(PlayerPrefsTest, DataDirFallsBackToTheUserDataFolder) {
    unsetenv("TRAPWISE_DATA_DIR");
    DataDir::Set("");
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);  // keeps SDL away from the real home folder
    const std::string got = DataDir::Get();
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(got, (dir_ / "Trapwise" / "Trapwise").string());
    EXPECT_TRUE(std::filesystem::is_directory(got));
}

TEST_F(PlayerPrefsTest, StoreCreatesAMissingDataDir) {
    std::string nested = (dir_ / "a" / "b" / "prefs.sqlite3").string();
    KeyValueStore store(nested);
    EXPECT_TRUE(store.persistent());
    store.SetInt("x", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::exists(nested));
}

}  // namespace
