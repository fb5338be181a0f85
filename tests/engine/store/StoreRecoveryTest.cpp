/*
 * Damages store files in chosen ways and checks what opening them does. The KeyValueStore
 * constructor does the work: it finds the damage, moves the file aside unchanged, starts a fresh
 * one, and fills it with what the damaged file still gives or, failing that, with the last good
 * copy. Tests therefore prepare the bytes first, start a LogCapture, and open the store last. Two
 * tests call StoreQuarantine directly, and the last covers folders where no file can be made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "StoreTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreQuarantine.h"
#include "support/LogCapture.h"

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

class StoreRecoveryTest : public TempDirTest {
  protected:
    // Matches by the start of the name, so a journal moved along with a store would be counted as
    // a file of its own.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0)
                out.push_back(e.path());
        return out;
    }
    // A real store file with one saved value.
    void MakeStore() {
        // The store closes on return, so the callers can change the bytes of the file on disk.
        KeyValueStore s(path_);
        s.SetInt("light", 9);
        ASSERT_TRUE(s.Save());
    }
};

// ForeignSchema is a sound SQLite file without the prefs table; the other kinds have bytes that
// are wrong or missing.
enum class Damage { Garbage, ForeignSchema, Truncated, FlippedPage, IndexOutOfStep };

struct DamageCase {
    const char* name;
    Damage damage;
    int light;          // what the fresh store holds for "light" (0: nothing)
    const char* words;  // how the warning ends
};

class BrokenFileTest : public StoreRecoveryTest,
                       public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BrokenFileTest, IsMovedAsideWithOneWarningAndWhatCanBeReadIsKept) {
    switch (GetParam().damage) {
        case Damage::Garbage:
            WriteFile(path_, "this is not a database at all, just text\n");
            break;
        case Damage::ForeignSchema:
            RawSql(path_, "CREATE TABLE scores (player TEXT, points INTEGER);");
            break;
        case Damage::Truncated:
        case Damage::FlippedPage: {
            MakeStore();
            // 400 texts of 300 characters are about 120000 bytes, or some 30 pages of 4 KiB, so
            // that a cut through the middle hits rows and leaves others whole.
            RawSql(path_,
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                   "INSERT INTO prefs SELECT 'k' || i, 1, NULL, printf('%0300d', i) FROM n;");
            std::string bytes = ReadFile(path_);
            ASSERT_GT(bytes.size(), 3 * 4096u);
            // The file is a whole number of pages, so its half is a multiple of 2048 and the extra
            // 100 puts the cut inside a page. The other case overwrites page 2, bytes 4104 to
            // 8191, and leaves the first 8 bytes of that page.
            if (GetParam().damage == Damage::Truncated)
                bytes.resize(bytes.size() / 2 + 100);
            else
                for (size_t i = 4096 + 8; i < 2 * 4096; ++i)
                    bytes[i] = char(0xA5);  // the b-tree root page
            WriteFile(path_, bytes);
            break;
        }
        case Damage::IndexOutOfStep: {
            // A key changed in the table page (page 2) but not in its index
            // (page 3): a quick check passes that, and a save found through
            // the index would land on the wrong row and be lost.
            MakeStore();
            // With a -wal file present, the newest pages might lie there, and a change to the main
            // file would have no effect.
            ASSERT_FALSE(fs::exists(path_ + "-wal"));
            std::string bytes = ReadFile(path_);
            // The search starts at page 2, past the schema. The table page comes before the index
            // page, so the first hit is the row itself, which the next check confirms.
            size_t at = bytes.find("light", 4096);
            ASSERT_LT(at, 2 * 4096u);
            // The row's key becomes "lxght" while the index still says "light". That is why one
            // entry is recovered and yet "light" reads as 0.
            bytes[at + 1] = 'x';
            WriteFile(path_, bytes);
            break;
        }
    }
    // Read now, because opening the store moves this file away.
    const std::string original = ReadFile(path_);

    LogCapture log;
    KeyValueStore store(path_);
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0].string()), original) << "moved, never changed";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].text.find('\n'), std::string::npos) << "one line";
    EXPECT_NE(log.lines[0].text.find(path_), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find(aside[0].string()), std::string::npos) << log.lines[0].text;

    EXPECT_NE(log.lines[0].text.find(GetParam().words), std::string::npos) << log.lines[0].text;

    // The default 0 stands for a value that could not be recovered.
    EXPECT_EQ(store.GetInt("light", 0), GetParam().light);
    ASSERT_TRUE(store.persistent());
    // What was recovered is in the fresh file, and the next save adds to it.
    store.SetInt("more", 1);
    ASSERT_TRUE(store.Save());
    KeyValueStore again(path_);
    EXPECT_EQ(again.GetInt("light", 0), GetParam().light);
    EXPECT_EQ(again.GetInt("more"), 1);
    // The second opening found a sound file, so nothing more was set aside.
    EXPECT_EQ(AsideFiles().size(), 1u);
}

// Truncated starts with 401 entries, "light" and the 400 added rows, and keeps 201 of them,
// "light" among them. That count follows from the page layout, so another number or length of rows
// in the test changes it. FlippedPage loses the root page, and with it the way to every row.
INSTANTIATE_TEST_SUITE_P(
    Damages, BrokenFileTest,
    ::testing::Values(DamageCase{"Garbage", Damage::Garbage, 0, "starting empty"},
                      DamageCase{"ForeignSchema", Damage::ForeignSchema, 0, "starting empty"},
                      DamageCase{"Truncated", Damage::Truncated, 9,
                                 "recovered 201 entries from the damaged file"},
                      DamageCase{"FlippedPage", Damage::FlippedPage, 0, "starting empty"},
                      // The table's row is read; its key was what changed.
                      DamageCase{"IndexOutOfStep", Damage::IndexOutOfStep, 0,
                                 "recovered 1 entries from the damaged file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each clean boot keeps a copy; when a damaged file gives nothing, the copy
// is what the player gets back, and the log says so. A damaged file that
// still reads wins over the copy, being newer.
TEST_F(StoreRecoveryTest, TheLastGoodCopyStandsInWhenNothingCanBeRead) {
    // The copy lies beside the store under this name; the test looks for it and later damages it.
    const std::string copy = path_ + ".last-good";
    {
        KeyValueStore s(path_);
        s.SetInt("light", 9);
        s.SetString("name", "Ada");
        ASSERT_TRUE(s.Save());
    }
    EXPECT_FALSE(fs::exists(copy)) << "taken at a boot, of what was there";
    { KeyValueStore boot(path_); }
    ASSERT_TRUE(fs::exists(copy));
    {
        // Opening takes the copy while the store still holds 9, and 10 is saved after that. The
        // two now differ, so the value that comes back tells which of them was read.
        KeyValueStore s(path_);
        s.SetInt("light", 10);
        ASSERT_TRUE(s.Save());
    }
    struct Case {
        const char* name;
        bool copyDamaged;
        int light;
        const char* from;
    };
    const Case cases[] = {
        {"the store unreadable", false, 9, "from the last good copy '"},
        {"the copy unreadable too", true, 0, "starting empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case spoils both files, so there is no source left and the store has to start
        // empty.
        if (c.copyDamaged) WriteFile(copy, "also garbage");
        WriteFile(path_, "garbage");
        LogCapture log;
        KeyValueStore store(path_);
        EXPECT_EQ(store.GetInt("light"), c.light);
        EXPECT_EQ(store.GetString("name"), c.light ? "Ada" : "");
        std::string all;
        for (auto& line : log.lines) all += line.text + "\n";
        EXPECT_NE(all.find(c.from), std::string::npos) << all;
        // Another store on the same path shows that the restored value is in the file and not just
        // in memory.
        EXPECT_EQ(KeyValueStore(path_).GetInt("light"), c.light) << "written to the fresh file";
    }
}

TEST_F(StoreRecoveryTest, ADamagedFileThatStillReadsWinsOverTheOlderCopy) {
    {
        KeyValueStore s(path_);
        s.SetInt("light", 9);
        ASSERT_TRUE(s.Save());
    }
    { KeyValueStore boot(path_); }  // the copy holds light=9
    {
        // The copy stays at 9, as 10 is set after the opening that could refresh it.
        KeyValueStore s(path_);
        s.SetInt("light", 10);
        // 300 texts of 300 bytes make about 90000 bytes, so the 5000 cut off below are a small
        // part at the end and "light", stored first, can still be read.
        for (int i = 0; i < 300; ++i) s.SetString("k" + std::to_string(i), std::string(300, 'x'));
        ASSERT_TRUE(s.Save());
    }
    std::string bytes = ReadFile(path_);
    bytes.resize(bytes.size() - 5000);
    WriteFile(path_, bytes);
    LogCapture log;
    KeyValueStore store(path_);
    // 10 shows that the damaged file was used; the copy would have given 9.
    EXPECT_EQ(store.GetInt("light"), 10);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].text.find("from the damaged file"), std::string::npos)
        << log.lines[0].text;
}

TEST_F(StoreRecoveryTest, AsideNameInUseGetsACounter) {
    // Take the names of this second and the next, so the test holds across a tick.
    for (std::time_t t : {std::time(nullptr), std::time(nullptr) + 1}) {
        std::tm tm{};
        gmtime_r(&t, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &tm);
        WriteFile(path_ + ".corrupt-" + stamp, "earlier");
    }
    WriteFile(path_, "garbage");
    std::string error;
    std::string aside = engine::StoreQuarantine::MoveAside(path_, error);
    ASSERT_FALSE(aside.empty()) << error;
    EXPECT_EQ(aside.substr(aside.size() - 2), "-1");
    EXPECT_EQ(ReadFile(aside), "garbage");
    // Two files made above and the new one: the counter avoids writing over either.
    EXPECT_EQ(AsideFiles().size(), 3u) << "earlier files are kept";
}

TEST_F(StoreRecoveryTest, JournalLeftByABrokenFileGoesAsideWithIt) {
    // A journal left next to the fresh file would be played into it.
    WriteFile(path_, "garbage");
    WriteFile(path_ + "-journal", "old journal");
    std::string error;
    // SQLite finds a journal by the store's name plus "-journal", so the moved journal must take
    // the moved file's new name to stay with it.
    std::string aside = engine::StoreQuarantine::MoveAside(path_, error);
    ASSERT_FALSE(aside.empty()) << error;
    EXPECT_EQ(ReadFile(aside + "-journal"), "old journal");
    EXPECT_FALSE(fs::exists(path_ + "-journal"));
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(StoreRecoveryTest, UnwritableFolderKeepsTheStoreInMemory) {
    struct Case {
        const char* name;
        std::string path;
        bool needsNonRoot;
    };
    // A plain file where a folder is needed stops root as well, so this case runs for any user.
    WriteFile((dir_ / "plain-file").string(), "x");
    fs::create_directory(dir_ / "locked");
    // Read and execute let the folder be entered, but without write permission no file can be
    // created in it.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const Case cases[] = {
        {"parent is a file", (dir_ / "plain-file" / "sub" / "prefs.sqlite3").string(), false},
        {"folder without write permission", (dir_ / "locked" / "prefs.sqlite3").string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0) continue;  // root writes anywhere
        LogCapture log;
        KeyValueStore store(c.path);
        EXPECT_FALSE(store.persistent());
        // Counted before any save, so the single line comes from opening the store.
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.Count("memory only"), 1);
        store.SetInt("light", 2);
        EXPECT_EQ(store.GetInt("light"), 2);
        // The value can be read back, yet Save() must report false, so that a caller does not take
        // it for stored.
        EXPECT_FALSE(store.Save());
    }
}

}  // namespace
