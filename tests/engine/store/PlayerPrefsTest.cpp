/*
 * Checks PlayerPrefs, a static front that keeps values in memory until a KeyValueStore is bound to
 * it, and DataDir, which picks the folder for the store. A folder set by the host comes first,
 * then the environment variable, then the user's data folder, where an old folder may be moved in.
 * The binding, the chosen folder and the environment belong to the whole process, so a test has to
 * undo what it sets or the next one would see it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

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
        // Unbinding comes first. A store that a test bound was a local of its body and is gone by
        // now, so DeleteAll must work on the values in memory.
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
    // Binding copies nothing over: "light", set while unbound, is not in the store.
    EXPECT_FALSE(PlayerPrefs::HasKey("light"));
    EXPECT_EQ(PlayerPrefs::GetInt("music", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetString("pass_level"), "");
    PlayerPrefs::SetInt("music", 0);
    PlayerPrefs::SetString("pass_level", "1,2");
    // Set and deleted before the same save, "music" must not turn up in the file.
    PlayerPrefs::DeleteKey("music");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(KeyValueStore(path_).GetString("pass_level"), "1,2");
    EXPECT_FALSE(KeyValueStore(path_).HasKey("music"));

    PlayerPrefs::Bind(nullptr);
    // The value from before the binding was hidden, not erased, and is back once the store is let
    // go.
    EXPECT_EQ(PlayerPrefs::GetInt("light"), 4);
}

TEST_F(PlayerPrefsTest, DataDirPrefersTheHostOverTheEnvironment) {
    setenv("TRAPWISE_DATA_DIR", (dir_ / "from-env/").c_str(), 1);
    EXPECT_EQ(DataDir::Get(), (dir_ / "from-env").string()) << "no trailing slash";
    // The variable stays set throughout, so the host's folder has to win over it, not merely fill
    // a gap.
    DataDir::Set((dir_ / "from-flag").string());
    EXPECT_EQ(DataDir::Get(), (dir_ / "from-flag").string());
    EXPECT_EQ(KeyValueStore::DefaultPath(), (dir_ / "from-flag" / "prefs.sqlite3").string());
    DataDir::Set("");
    EXPECT_EQ(DataDir::Get(), (dir_ / "from-env").string());
    unsetenv("TRAPWISE_DATA_DIR");
}

// Sets the XDG variables (and HOME) for one test, so nothing touches the real home.
class XdgHome {
  public:
    // TRAPWISE_DATA_DIR has to go, since it would win over the XDG folders. DataDir is reset last,
    // so that its next search sees the new variables.
    explicit XdgHome(const std::filesystem::path& dir) {
        unsetenv("TRAPWISE_DATA_DIR");
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        DataDir::Set("");  // the default is found again
    }
    ~XdgHome() {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CACHE_HOME");
        DataDir::Set("");
    }
};

TEST_F(PlayerPrefsTest, DataDirFallsBackToTheUserDataFolder) {
    XdgHome xdg(dir_);
    const std::string got = DataDir::Get();
    EXPECT_EQ(got, (dir_ / "data" / "trapwise").string());
    // Asking for the folder also creates it; the test made nothing below dir_ itself.
    EXPECT_TRUE(std::filesystem::is_directory(got));
    EXPECT_EQ(DataDir::CacheDir(), (dir_ / "cache" / "trapwise").string());
    DataDir::Set((dir_ / "given").string());
    EXPECT_EQ(DataDir::CacheDir(), (dir_ / "given").string()) << "a given folder keeps its caches";
}

// The folder older versions used moves, whole, to the new place on the first
// start, so the saves, the log and every other file there are kept.
TEST_F(PlayerPrefsTest, DataDirMovesTheOldFolderWithEverythingInIt) {
    namespace fs = std::filesystem;
    // Declared before the stores, so it is destroyed after them and the variables hold for the
    // whole test.
    XdgHome xdg(dir_);
    const fs::path old = dir_ / "data" / "Trapwise" / "Trapwise";
    {
        // Opening the store creates the old folder. The block closes it again, so the file is
        // complete and not in use when it is moved.
        KeyValueStore store((old / "prefs.sqlite3").string());
        store.SetInt("light", 7);
        store.SetString("pass_level", "1,2,3");
        ASSERT_TRUE(store.Save());
    }
    fs::create_directories(old / "analytics");
    std::ofstream(old / "analytics" / "events.jsonl") << "{}\n";
    std::ofstream(old / "trapwise.log") << "[info] an old line\n";
    fs::create_directories(old / "raster-cache");

    const fs::path now = dir_ / "data" / "trapwise";
    // The move happens inside this call, so nothing below may be checked before it.
    EXPECT_EQ(DataDir::Get(), now.string());
    EXPECT_FALSE(fs::exists(old));
    EXPECT_FALSE(fs::exists(dir_ / "data" / "Trapwise")) << "the emptied parent goes too";
    KeyValueStore moved(KeyValueStore::DefaultPath());
    EXPECT_EQ(moved.GetInt("light"), 7);
    EXPECT_EQ(moved.GetString("pass_level"), "1,2,3");
    EXPECT_TRUE(fs::exists(now / "analytics" / "events.jsonl"));
    EXPECT_TRUE(fs::exists(now / "trapwise.log"));
    EXPECT_FALSE(fs::exists(now / "raster-cache")) << "caches are made again in the cache folder";

    // Once moved, an old folder that turns up again is left alone.
    fs::create_directories(old);
    // Makes DataDir search again as a new start would; the new folder exists now and is taken
    // without a look at the old one.
    DataDir::Set("");
    EXPECT_EQ(DataDir::Get(), now.string());
    EXPECT_TRUE(fs::exists(old));
    // Still 7: the empty old folder has not replaced the moved one.
    EXPECT_EQ(KeyValueStore(KeyValueStore::DefaultPath()).GetInt("light"), 7);
}

TEST_F(PlayerPrefsTest, StoreCreatesAMissingDataDir) {
    // Neither "a" nor "b" exists, so more than one level has to be created.
    std::string nested = (dir_ / "a" / "b" / "prefs.sqlite3").string();
    KeyValueStore store(nested);
    EXPECT_TRUE(store.persistent());
    store.SetInt("x", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::exists(nested));
}

}  // namespace
