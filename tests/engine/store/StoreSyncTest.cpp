#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "StoreTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "support/LogCapture.h"

namespace {
namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::SaveProblem;
using engine::StoreSync;

// The browser's copy to persistent storage, played by hand: a copy starts at
// a request when none runs (else one more follows it) and takes the data
// folder's files as they lie; it lands in "remote" when the test says.
struct Copies {
    fs::path local, remote;
    uint64_t requested = 0, landed = 0, coveredByRunning = 0;
    bool running = false, again = false;
    int started = 0;
    std::optional<SaveProblem> failNext;  // the next copy to land fails so
    std::optional<SaveProblem> failed;    // the last one to land did

    void Start() {
        running = true;
        coveredByRunning = requested;
        ++started;
        const fs::path taken = Taken();
        fs::remove_all(taken);
        fs::create_directories(taken);
        for (const auto& entry : fs::directory_iterator(local))
            fs::copy(entry.path(), taken / entry.path().filename());
    }
    fs::path Taken() const { return remote.string() + ".taken"; }
    void Land() {
        ASSERT_TRUE(running);
        running = false;
        failed = failNext;
        failNext.reset();
        if (!failed) {
            fs::remove_all(remote);
            fs::rename(Taken(), remote);
            landed = coveredByRunning;
        }
        if (again) {
            again = false;
            Start();
        }
    }
};

class HandSync final : public StoreSync {
  public:
    explicit HandSync(Copies& c) : c_(c) {}
    uint64_t Request(const std::string&) override {
        ++c_.requested;
        if (c_.running)
            c_.again = true;
        else
            c_.Start();
        return c_.requested;
    }
    State Check(uint64_t ticket, SaveProblem& why, std::string& error) override {
        if (c_.landed >= ticket) return State::Done;
        if (c_.running || !c_.failed) return State::Pending;
        why = *c_.failed;
        error = "the browser refused the copy";
        return State::Failed;
    }

  private:
    Copies& c_;
};

class StoreSyncTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        copies_.local = dir_ / "data";
        copies_.remote = dir_ / "remote";
        fs::create_directories(copies_.local);
        local_ = (copies_.local / "prefs.sqlite3").string();
    }
    std::unique_ptr<KeyValueStore> Open() {
        return std::make_unique<KeyValueStore>(local_, std::make_unique<HandSync>(copies_));
    }
    // What a reload finds: only the files the last landed copy holds.
    std::unique_ptr<KeyValueStore> Reload() {
        const fs::path reloaded = dir_ / "reloaded";
        fs::remove_all(reloaded);
        fs::create_directories(reloaded);
        if (fs::exists(copies_.remote))
            for (const auto& entry : fs::directory_iterator(copies_.remote))
                fs::copy(entry.path(), reloaded / entry.path().filename());
        return std::make_unique<KeyValueStore>((reloaded / "prefs.sqlite3").string());
    }
    Copies copies_;
    std::string local_;
};

// A win counts as saved only once a copy taken after it has landed; a copy
// already under way when it came does not carry it, and a reload before the
// next one lands finds the state before the win, whole.
TEST_F(StoreSyncTest, ChangesCountAsSavedOnlyOnceACopyStartedAfterThemHasLanded) {
    auto store = Open();
    store->SetInt("unlocked", 1);
    EXPECT_FALSE(store->Save()) << "saved before any copy landed";
    copies_.Land();
    store->RetryDue(0);
    EXPECT_TRUE(store->saved());

    store->SetInt("light", 3);
    store->Save();  // a copy starts
    store->SetInt("unlocked", 2);
    EXPECT_FALSE(store->Save());
    copies_.Land();  // the copy that started before unlocked=2
    store->RetryDue(0.1);
    EXPECT_FALSE(store->saved()) << "a copy taken before the change counted for it";
    EXPECT_EQ(Reload()->GetInt("unlocked"), 1) << "a reload mid-copy lost the previous state";

    copies_.Land();
    store->RetryDue(0.2);
    EXPECT_TRUE(store->saved());
    EXPECT_EQ(store->problem(), SaveProblem::None);
    store.reset();
    auto again = Reload();
    EXPECT_EQ(again->GetInt("unlocked"), 2);
    EXPECT_EQ(again->GetInt("light"), 3);
}

// A copy that fails is a problem as a full disk is: told once, the changes
// wait, it is asked again on the retry timer (not every frame) and the
// problem ends when that copy lands.
TEST_F(StoreSyncTest, AFailedCopyIsToldOnceAndAskedAgainOnTheRetryTimer) {
    for (SaveProblem why : {SaveProblem::DiskFull, SaveProblem::IoError}) {
        SCOPED_TRACE(engine::Describe(why));
        fs::remove_all(copies_.local);
        fs::remove_all(copies_.remote);
        fs::create_directories(copies_.local);
        Copies fresh;
        fresh.local = copies_.local;
        fresh.remote = copies_.remote;
        copies_ = fresh;
        LogCapture log;
        auto store = Open();
        store->SetInt("unlocked", 3);
        copies_.failNext = why;
        store->Save();
        copies_.Land();
        store->RetryDue(10);
        store->RetryDue(10.5);
        EXPECT_EQ(store->problem(), why);
        EXPECT_EQ(store->problemRuns(), 1);
        EXPECT_FALSE(store->saved());
        EXPECT_EQ(log.Count("could not save"), 1);
        EXPECT_EQ(copies_.started, 1) << "asked again before the retry time";

        store->RetryDue(10 + KeyValueStore::kRetrySeconds);
        EXPECT_EQ(copies_.started, 2) << "not asked again at the retry time";
        copies_.Land();
        store->RetryDue(10 + KeyValueStore::kRetrySeconds + 0.1);
        EXPECT_EQ(store->problem(), SaveProblem::None);
        EXPECT_TRUE(store->saved());
        EXPECT_EQ(log.Count("saved '" + local_ + "' again"), 1);
        EXPECT_EQ(Reload()->GetInt("unlocked"), 3);
    }
}

// The copy takes the folder's files as they lie between transactions: the
// store must be whole in its one file then, also when an earlier build left
// it with a write-ahead log beside it.
TEST_F(StoreSyncTest, TheStoreIsWholeInItsOneFileBetweenTransactions) {
    {
        // An earlier build's file with its log, as copied while it was open.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(local_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY "
                               "NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT); INSERT "
                               "INTO prefs VALUES ('light', 0, 7, NULL)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        const fs::path copy = dir_ / "copied";
        fs::create_directories(copy);
        for (const char* suffix : {"", "-wal"})
            fs::copy_file(local_ + suffix, copy.string() + "/prefs.sqlite3" + suffix);
        sqlite3_close(db);
        fs::remove_all(copies_.local);
        fs::rename(copy, copies_.local);
        ASSERT_TRUE(fs::exists(local_ + "-wal"));
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("light"), 7) << "the earlier build's log was not played into the file";
    store->SetString("pass_level", "1,2");
    store->Save();
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(fs::exists(local_ + suffix)) << suffix << " lies beside the store";
    fs::copy_file(local_, (dir_ / "alone.sqlite3"));
    KeyValueStore alone((dir_ / "alone.sqlite3").string());
    EXPECT_EQ(alone.GetInt("light"), 7);
    EXPECT_EQ(alone.GetString("pass_level"), "1,2");
}

}  // namespace
