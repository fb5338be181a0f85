/*
 * Checks the lock on a data folder with real processes, because the lock belongs to a process and
 * ends with it. Forked children take the lock and report through a pipe, so the test process does
 * not hold it and each new child starts without it. The last test runs the built game through the
 * shell against a held folder and compares its exit code, its stderr and the files left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "StoreTestSupport.h"
#include "engine/store/DataDirLock.h"

namespace {

// Each pid from HoldInChild has to be passed to Kill, as that child sleeps until a signal ends it.
class DataDirLockTest : public TempDirTest {
  protected:
    // A forked child: locks the folder, says so, then waits to be killed.
    pid_t HoldInChild() {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // An empty string means the lock was taken; any other text is the reason for the
            // refusal.
            std::string msg = engine::DataDirLock::Acquire(dir_.string());
            char c = msg.empty() ? 'y' : 'n';
            (void)!write(fds[1], &c, 1);
            for (;;) pause();
        }
        // With the parent's write end closed, a child that dies early makes the read return 0
        // instead of blocking for ever.
        close(fds[1]);
        char c = 0;
        // The read is also the signal to go on: the byte is sent after Acquire, so the folder is
        // locked once it arrives.
        EXPECT_EQ(read(fds[0], &c, 1), 1);
        close(fds[0]);
        EXPECT_EQ(c, 'y');
        return pid;
    }
    // What Acquire says in a fresh process.
    std::string TryInChild() {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string msg = engine::DataDirLock::Acquire(dir_.string());
            (void)!write(fds[1], msg.data(), msg.size());
            // _exit skips the exit handlers and the buffered output that the fork copied from the
            // test process.
            _exit(0);
        }
        close(fds[1]);
        return ReadChildOutput(fds[0], pid);
    }
    static void Kill(pid_t pid) {
        kill(pid, SIGKILL);
        // Waiting makes sure the process is gone, and its lock with it, before the caller tries
        // the folder again.
        waitpid(pid, nullptr, 0);
    }
    // The game's exit code and its stderr.
    std::pair<int, std::string> RunGame(const std::string& mode) {
        // The file for stderr lies beside the folder, not in it, so that the folder holds just
        // what the game and the test put there.
        const std::string err = (dir_.parent_path() / (dir_.filename().string() + ".err")).string();
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                          TRAPWISE_BINARY + "' " + mode + " --data-dir '" + dir_.string() +
                          "' >/dev/null 2>'" + err + "'";
        int status = std::system(cmd.c_str());
        std::string text = ReadFile(err);
        std::filesystem::remove(err);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
    }
};

TEST_F(DataDirLockTest, ASecondCopyIsRefusedUntilTheFirstDiesHoweverItDies) {
    pid_t first = HoldInChild();
    std::string refused = TryInChild();
    EXPECT_NE(refused.find("'" + dir_.string() + "' is in use"), std::string::npos) << refused;
    EXPECT_NE(refused.find("process " + std::to_string(first)), std::string::npos) << refused;
    Kill(first);  // no clean-up runs: the kernel drops the lock
    EXPECT_EQ(TryInChild(), "");
    // The child inside TryInChild held the lock a moment ago and left by a normal exit, which must
    // free the folder as well as a kill does.
    pid_t next = HoldInChild();
    EXPECT_NE(TryInChild(), "");
    Kill(next);
}

TEST_F(DataDirLockTest, TheProcessThatHoldsTheFolderMayLockItAgain) {
    // Both calls run in one child, so the lock does not stay with the test process. The second
    // path ends in a slash and must still count as the same folder.
    pid_t pid = fork();
    if (pid == 0)
        _exit(engine::DataDirLock::Acquire(dir_.string()).empty() &&
                      engine::DataDirLock::Acquire(dir_.string() + "/").empty()
                  ? 0
                  : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The game itself, headless and in the window: one line naming the folder, a
// non-zero exit, and the first copy's store left alone.
TEST_F(DataDirLockTest, TheGameRefusesAFolderInUseWithOneLine) {
    if (!std::filesystem::exists(TRAPWISE_BINARY)) GTEST_SKIP() << "trapwise is not built";
    RawSql(path_,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
           "ival INTEGER, sval TEXT); INSERT INTO prefs VALUES ('unlocked', 0, 2, NULL)");
    // Taken before the first copy starts, so any write by a refused game shows up as a difference.
    const std::string before = ReadFile(path_);
    pid_t first = HoldInChild();
    for (const char* mode : {"--headless --frames 3", "--frames 3 --screenshot /dev/null"}) {
        SCOPED_TRACE(mode);
        auto [code, err] = RunGame(mode);
        EXPECT_NE(code, 0);
        // The whole of stderr is compared, so one extra line of output fails the test too.
        EXPECT_EQ(err, "trapwise: the data folder '" + dir_.string() +
                           "' is in use by another copy of the game (process " +
                           std::to_string(first) +
                           "); close it first, or start this one with another --data-dir\n");
    }
    EXPECT_EQ(ReadFile(path_), before);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "trapwise.log"));
    Kill(first);
    // The same command works once the holder is dead, which shows that the lock was the cause of
    // the refusals.
    auto [code, err] = RunGame("--headless --frames 3");
    EXPECT_EQ(code, 0) << err;
}

}  // namespace
