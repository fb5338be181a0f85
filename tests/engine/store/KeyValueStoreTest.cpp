/*
 * Checks the store against a real SQLite file. Changes are held by the KeyValueStore object and
 * reach the file at Save(), so a test sets values, saves, and opens another store on the same path
 * to see what was written; the first one would also answer from changes not saved yet. The later
 * tests cover rows that cannot be read as entries and a store that has no file.
 */
#include <gtest/gtest.h>

#include <limits>

#include "StoreTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "support/LogCapture.h"

using engine::KeyValueStore;

namespace {

class KeyValueStoreTest : public TempDirTest {};

// isInt says which value counts: i for a number, s for a text. The other one is just a filler.
struct Entry {
    std::string key;
    bool isInt;
    int32_t i;
    std::string s;
};

// These sit at the edges: both ends of int32_t, an empty text that must not be taken for a missing
// key, non-ASCII text, and zero bytes inside a key and a value. The lengths 10 and 3 are needed
// there, since a plain literal would end at the zero byte and give "nul" and "a".
const Entry kEntries[] = {
    {"light", true, 42, ""},
    {"min", true, std::numeric_limits<int32_t>::min(), ""},
    {"max", true, std::numeric_limits<int32_t>::max(), ""},
    {"pass_level", false, 0, "1,2,3"},
    {"empty", false, 0, ""},
    {"unicode 键", false, 0, "加载的资源不存在"},
    {std::string("nul\0inside", 10), false, 0, std::string("a\0b", 3)},
};

void Fill(KeyValueStore& store) {
    for (const Entry& e : kEntries) {
        if (e.isInt)
            store.SetInt(e.key, e.i);
        else
            store.SetString(e.key, e.s);
    }
}

// The defaults -7 and "default" occur in no entry, so a value that was lost cannot pass for the
// right one.
void ExpectAll(const KeyValueStore& store) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.key);
        EXPECT_TRUE(store.HasKey(e.key));
        if (e.isInt)
            EXPECT_EQ(store.GetInt(e.key, -7), e.i);
        else
            EXPECT_EQ(store.GetString(e.key, "default"), e.s);
    }
}

TEST_F(KeyValueStoreTest, ValuesSurviveSaveAndReopen) {
    {
        KeyValueStore store(path_);
        ASSERT_TRUE(store.persistent());
        Fill(store);
        ExpectAll(store);
        EXPECT_TRUE(store.Save());
    }
    // The first store is destroyed by now, so these values can come from the file alone.
    KeyValueStore again(path_);
    ExpectAll(again);
    EXPECT_FALSE(again.HasKey("absent"));
    EXPECT_EQ(again.GetInt("absent", 5), 5);
    EXPECT_EQ(again.GetString("absent", "x"), "x");
}

TEST_F(KeyValueStoreTest, OverwriteAndDeleteKeyReachTheFile) {
    {
        KeyValueStore store(path_);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        store.SetString("a", "now text");  // a key may change its kind
        store.DeleteKey("b");
        // Deleting a key that does not exist must not spoil the save that follows.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore again(path_);
    EXPECT_EQ(again.GetString("a"), "now text");
    EXPECT_FALSE(again.HasKey("b"));
}

TEST_F(KeyValueStoreTest, ReadingTheOtherKindGivesTheDefault) {
    {
        KeyValueStore store(path_);
        store.SetInt("n", 3);
        // The text "12" would parse as a number, yet GetInt must give its default: kinds are not
        // converted into each other.
        store.SetString("s", "12");
        EXPECT_EQ(store.GetString("n", "def"), "def");
        EXPECT_EQ(store.GetInt("s", 9), 9);
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore again(path_);
    EXPECT_EQ(again.GetString("n", "def"), "def");
    EXPECT_EQ(again.GetInt("s", 9), 9);
    // HasKey does not look at the kind, so it is true even where a getter of the wrong kind gives
    // its default.
    EXPECT_TRUE(again.HasKey("n"));
}

TEST_F(KeyValueStoreTest, ChangesReachOtherReadersOnlyAfterSave) {
    KeyValueStore writer(path_);
    writer.SetInt("light", 5);
    writer.SetString("pass_level", "1");
    {
        // This store loads while the writer's changes are still pending, and it is closed again
        // before the writer saves.
        KeyValueStore reader(path_);
        EXPECT_FALSE(reader.HasKey("light"));
        EXPECT_FALSE(reader.HasKey("pass_level"));
    }
    ASSERT_TRUE(writer.Save());
    KeyValueStore reader(path_);
    EXPECT_EQ(reader.GetInt("light"), 5);
    EXPECT_EQ(reader.GetString("pass_level"), "1");
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesAtOnceAndTheFileAtSave) {
    KeyValueStore store(path_);
    store.SetInt("music", 0);
    store.SetInt("light", 3);
    ASSERT_TRUE(store.Save());

    // The save has to erase first and write after, or "sound", set after this call, would be lost
    // with the old keys.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("music"));
    EXPECT_EQ(store.GetInt("music", 1), 1);
    store.SetInt("sound", 0);  // written after the erase, kept by the same save
    // A second store still finds the old 3, since the erase is pending in the first one until
    // Save().
    EXPECT_EQ(KeyValueStore(path_).GetInt("light"), 3);

    ASSERT_TRUE(store.Save());
    KeyValueStore after(path_);
    EXPECT_FALSE(after.HasKey("music"));
    EXPECT_FALSE(after.HasKey("light"));
    // The default 1 tells a stored 0 from a missing key.
    EXPECT_EQ(after.GetInt("sound", 1), 0);
}

TEST_F(KeyValueStoreTest, GarbledRowsAreSkippedWithOneWarning) {
    {
        KeyValueStore store(path_);
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Save());
    }
    // Each row breaks one rule: kind 7 is neither 0 (number) nor 1 (text), 4294967296 is 2^32 and
    // would become 0 if cut to 32 bits, and SQLite keeps 'x' as text even in an INTEGER column.
    RawSql(path_,
           "INSERT INTO prefs VALUES ('bad kind', 7, 1, NULL);"
           "INSERT INTO prefs VALUES ('too big', 0, 4294967296, NULL);"
           "INSERT INTO prefs VALUES ('text as int', 0, 'x', NULL);");
    // Made before the store, because the rows are read and the warning is written while the store
    // opens.
    LogCapture log;
    KeyValueStore store(path_);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("bad kind"));
    EXPECT_FALSE(store.HasKey("too big"));
    EXPECT_FALSE(store.HasKey("text as int"));
    EXPECT_EQ(log.Count("skipped 3"), 1);
}

TEST(KeyValueStoreMemoryTest, WorksWithoutAFileButDoesNotSave) {
    KeyValueStore store;
    EXPECT_FALSE(store.persistent());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    // A failed save must leave the values in place, so the game can go on with them in memory.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("a"), 1);
}

}  // namespace
