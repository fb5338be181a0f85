/*
 * Checks that a change outlives saves that fail. The store keeps its pending changes, names the
 * cause in problem(), and tries again when Save() or RetryDue() is called. RetryDue takes the time
 * as a number, so the tests step through the wait without sleeping. Two tests use a disk whose
 * failures are switched on and off by FailingDisk, and the last one fills a real small filesystem
 * in a child process.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "StoreTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "support/FailingDisk.h"
#include "support/LogCapture.h"

namespace {

class SaveRetryTest : public TempDirTest {
  protected:
    // Installed once for the suite, before its first test opens a store.
    static void SetUpTestSuite() { FailingDisk::Install(); }
    void TearDown() override {
        // The fill state is shared by the tests, so a test that stops halfway must not leave the
        // disk failing for the next one.
        FailingDisk::Free();
        TempDirTest::TearDown();
    }
};

// A save that fails keeps every change, names why, and writes them all once
// the disk takes them again: at the next save or when the timer comes round.
TEST_F(SaveRetryTest, FailedSavesWaitNameTheirCauseAndLandOnceTheDiskTakesThem) {
    // err is what the disk reports, problem and words are how the store must name it. byTimer
    // chooses what brings the recovery: the timer, or an ordinary Save().
    struct Case {
        int err;
        engine::SaveProblem problem;
        const char* words;
        bool byTimer;
    };
    for (const Case& c : {Case{ENOSPC, engine::SaveProblem::DiskFull, "the disk is full", true},
                          Case{ENOSPC, engine::SaveProblem::DiskFull, "the disk is full", false},
                          Case{EIO, engine::SaveProblem::IoError, "an I/O error", true}}) {
        SCOPED_TRACE(c.words);
        // Each case starts without a store. SQLite's -wal and -shm files go with it, as they
        // belong to the old file and not to the new one.
        std::filesystem::remove(path_);
        std::filesystem::remove(path_ + "-wal");
        std::filesystem::remove(path_ + "-shm");
        LogCapture log;
        {
            engine::KeyValueStore store(path_);
            store.SetInt("pass", 1);
            // Puts 1 in the file, so that the 2 found at the end must have come from a save after
            // the failures.
            ASSERT_TRUE(store.Save());
            FailingDisk::Fill(c.err);
            store.SetInt("pass", 2);
            store.SetInt("unlocked", 2);
            EXPECT_FALSE(store.Save());
            store.SetString("name", "x");
            EXPECT_FALSE(store.Save());
            store.RetryDue(10);  // starts the timer
            // The first call set the start at 10, so this one is due and tries, and it fails
            // because the disk is still full. The wait then starts over, with the next try due at
            // 10 + 2 * kRetrySeconds.
            store.RetryDue(10 + engine::KeyValueStore::kRetrySeconds);
            EXPECT_EQ(store.problem(), c.problem);
            // Two failed saves and a failed timed try are one run of the same problem, so they
            // give one count and one log line.
            EXPECT_EQ(store.problemRuns(), 1);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].text.find(c.words), std::string::npos) << log.lines[0].text;

            FailingDisk::Free();
            if (c.byTimer) {
                // A tenth of a second too early: the disk has room again, but the problem has to
                // stand until the full wait is over.
                store.RetryDue(10 + 2 * engine::KeyValueStore::kRetrySeconds - 0.1);
                EXPECT_EQ(store.problem(), c.problem) << "retried before its time";
                store.RetryDue(10 + 2 * engine::KeyValueStore::kRetrySeconds);
            } else {
                // The new change goes out together with the three that wait, so a plain save
                // clears the backlog too.
                store.SetInt("other", 5);
                EXPECT_TRUE(store.Save());
            }
            EXPECT_EQ(store.problem(), engine::SaveProblem::None);
        }
        // Opened after the block has closed the first store, so the values are read from the file.
        engine::KeyValueStore again(path_);
        EXPECT_EQ(again.GetInt("pass"), 2);
        EXPECT_EQ(again.GetInt("unlocked"), 2);
        EXPECT_EQ(again.GetString("name"), "x");
    }
}

// Nearly full: the first of a win's two saves fits, the second does not.
TEST_F(SaveRetryTest, TheSecondHalfOfAWinWaitsForRoomAndIsNotLost) {
    engine::KeyValueStore store(path_);
    // The second argument leaves a little room before the failures begin.
    FailingDisk::Fill(ENOSPC, 3);
    store.SetInt("pass_level", 1);
    bool first = store.Save();
    store.SetInt("unlocked", 2);
    bool second = store.Save();
    // Which save fails is left open; it is enough that one does, since both values have to arrive
    // in the end.
    EXPECT_FALSE(first && second) << "the disk took more than it had room for";
    FailingDisk::Free();
    // The first call starts the timer and does not save; the second comes one full wait later and
    // writes what is pending.
    store.RetryDue(0);
    store.RetryDue(engine::KeyValueStore::kRetrySeconds);
    EXPECT_EQ(store.problem(), engine::SaveProblem::None);
    engine::KeyValueStore again(path_);
    EXPECT_EQ(again.GetInt("pass_level"), 1);
    EXPECT_EQ(again.GetInt("unlocked"), 2);
}

// The same on a real filesystem of 512 KiB filled to the last byte, and on
// one mounted read-only. Runs in a child with a mount namespace of its own.
TEST_F(SaveRetryTest, OnASmallRealFilesystemAFullDiskAndAReadOnlyFolderAreNamedAndOvercome) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out;
        // A gtest failure in the child would not reach the parent, so failed checks are collected
        // as text and sent through the pipe.
        auto check = [&](bool ok, const char* what) {
            if (!ok) out += "FAIL: " + std::string(what) + "\n";
        };
        const std::string dir = dir_.string();
        // A mount namespace of its own needs privileges, so a user namespace is tried as the
        // second way. Mounts are made private before the tmpfs goes over dir, or it could spread
        // to the rest of the system. The steps run in this order, and the first to fail skips the
        // test.
        if ((unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0) {
            out = "skip: no mount namespace here";
        } else {
            LogCapture log;
            {
                engine::KeyValueStore store(path_);
                store.SetInt("pass", 1);
                check(store.Save(), "the first save failed");
                {
                    std::ofstream filler(dir + "/filler", std::ios::binary);
                    std::string block(4096, 'x');
                    // Without the flush a block could stay in the stream's buffer and the full
                    // disk would go unnoticed. At 4 KiB a block, 512 KiB is reached after 128
                    // blocks at the latest.
                    while (filler.write(block.data(), std::streamsize(block.size())) &&
                           filler.flush()) {
                    }
                }
                store.SetInt("pass", 2);
                // 20000 bytes need about five pages of 4 KiB, so the save cannot make do with
                // space already inside the store file.
                store.SetString("notes", std::string(20000, 'n'));
                check(!store.Save(), "a save on a full disk went through");
                check(store.problem() == engine::SaveProblem::DiskFull, "not named a full disk");
                std::filesystem::remove(dir + "/filler");
                store.RetryDue(0);
                store.RetryDue(engine::KeyValueStore::kRetrySeconds);
                check(store.problem() == engine::SaveProblem::None, "not saved once room returned");
            }
            // A folder that is read-only from the start: memory only, and named so.
            const std::string ro = dir + "/ro";
            std::filesystem::create_directories(ro);
            check(mount("tmpfs", ro.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0,
                  "no read-only mount");
            {
                engine::KeyValueStore store(ro + "/prefs.sqlite3");
                // The cause has to be known from opening alone, as no save is tried here.
                check(!store.persistent() && store.problem() == engine::SaveProblem::ReadOnly &&
                          store.problemRuns() == 1,
                      "a read-only folder is not named so");
            }
            engine::KeyValueStore again(path_);
            check(again.GetInt("pass") == 2 && again.GetString("notes").size() == 20000,
                  "the store lost what it was given");
            for (const auto& line : log.lines) out += "log: " + line.text + "\n";
        }
        (void)!write(fds[1], out.data(), out.size());
        // Leaves without running the fixture's TearDown in the child. Its namespace ends with it,
        // and the mounts go too.
        _exit(0);
    }
    close(fds[1]);
    const std::string out = ReadChildOutput(fds[0], pid);
    // The skip has to be declared here, because the child's own test result is not seen.
    if (out.rfind("skip:", 0) == 0) GTEST_SKIP() << out;
    // The log shows each cause once, and the recovery.
    EXPECT_EQ(out.find("FAIL:"), std::string::npos) << out;
    EXPECT_NE(out.find("the disk is full"), std::string::npos) << out;
    EXPECT_NE(out.find("cannot be written"), std::string::npos) << out;
}

}  // namespace
