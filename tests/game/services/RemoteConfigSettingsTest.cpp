/*
 * Checks which source the remote configuration's address comes from and for which addresses the
 * manager builds a service. The override, the environment variable and the manager outlast a
 * single test, so the fixture clears the first two before and after each test and removes the
 * service at the end. UseSettings acts on the address in force when it is called, so the override
 * has to be set before it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "BuildSettings.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/RemoteConfigSettings.h"
#include "support/LogCapture.h"

namespace {

// Each test starts with neither option nor environment variable set.
class RemoteConfigSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { Clear(); }
    void TearDown() override {
        Clear();
        RemoteConfigManager::Instance().SetService(nullptr);
    }
    static void Clear() {
        RemoteConfigSettings::SetUrlOverride(std::nullopt);
        ::unsetenv(RemoteConfigSettings::kEnvironmentVariable);
    }
    LogCapture log;
};

TEST_F(RemoteConfigSettingsTest, TheOptionBeatsTheEnvironmentWhichBeatsTheBuild) {
    EXPECT_EQ(RemoteConfigSettings::Url(), build::kRemoteConfigUrl);
    ::setenv(RemoteConfigSettings::kEnvironmentVariable, "http://env.example/c.json", 1);
    EXPECT_EQ(RemoteConfigSettings::Url(), "http://env.example/c.json");
    // The environment variable is still set here, so the override has to win over it and not
    // merely fill a gap.
    RemoteConfigSettings::SetUrlOverride("file:///tmp/c.json");
    EXPECT_EQ(RemoteConfigSettings::Url(), "file:///tmp/c.json");
    // Set but empty turns the fetch off, whatever the build says.
    RemoteConfigSettings::SetUrlOverride("");
    EXPECT_EQ(RemoteConfigSettings::Url(), "");
}

TEST_F(RemoteConfigSettingsTest, TheManagerBuildsItsServiceOnlyForSupportedUrls) {
    struct Case {
        const char* url;
        bool enabled;
        int warnings;
    };
    // An empty address turns fetching off without a warning, while an unsupported one does so with
    // exactly one. The capital HTTPS shows that the scheme is matched regardless of case.
    const Case cases[] = {
        {"", false, 0},
        {"http://127.0.0.1:9/c.json", true, 0},
        {"HTTPS://config.example/c.json", true, 0},
        {"file:///tmp/c.json", true, 0},
        {"ftp://config.example/c.json", false, 1},
        {"/tmp/c.json", false, 1},
        {"gopher://x", false, 1},
    };
    for (const Case& c : cases) {
        log.lines.clear();
        RemoteConfigSettings::SetUrlOverride(c.url);
        RemoteConfigManager::Instance().UseSettings();
        EXPECT_EQ(RemoteConfigManager::Instance().Enabled(), c.enabled) << c.url;
        EXPECT_EQ(log.Count("is not an http, https or file URL"), c.warnings) << c.url;
    }
}

}  // namespace
