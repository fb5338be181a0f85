#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestSupport.h"
#include "engine/store/KeyValueStore.h"

using engine::KeyValueStore;

namespace {

class StoreDurabilityTest : public TempDirTest {};

// The child saves, tells the parent, and is killed before it can close
// anything: what Save() returned true for must be in the file.
TEST_F(StoreDurabilityTest, SavedValuesSurviveSigkill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        auto* store = new KeyValueStore(path_);  // never destroyed: the kill comes first
        store->SetInt("light", 17);
        store->SetString("pass_level", "3,4");
        char ok = store->Save() ? 'S' : 'F';
        store->SetInt("light", 99);  // pending, never saved
        if (write(fds[1], &ok, 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(fds[1]);
    char marker = 0;
    ASSERT_EQ(read(fds[0], &marker, 1), 1);
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(marker, 'S');

    KeyValueStore store(path_);
    EXPECT_EQ(store.GetInt("light"), 17);
    EXPECT_EQ(store.GetString("pass_level"), "3,4");
}

}  // namespace
