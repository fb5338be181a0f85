#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/app/HostServices.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "support/FailingDisk.h"
#include "support/LogCapture.h"

namespace {

// The player quits after room came back but before the timer's next try:
// the way out writes what waited.
TEST(HostServices, ChangesLeftWaitingByAFullDiskGetALastTryAtTheWayOut) {
    FailingDisk::Install();  // before the host opens its store
    std::string dir = (std::filesystem::temp_directory_path() / "trapwise-host-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    LogCapture log;
    {
        engine::HostOptions options;
        options.dataDir = dir;
        options.logToFile = false;
        engine::HostServices services(options);
        engine::PlayerPrefs::SetInt("pass", 3);
        FailingDisk::Fill(ENOSPC);
        EXPECT_FALSE(engine::PlayerPrefs::Save());
        FailingDisk::Free();
    }
    EXPECT_EQ(engine::KeyValueStore(dir + "/prefs.sqlite3").GetInt("pass"), 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
