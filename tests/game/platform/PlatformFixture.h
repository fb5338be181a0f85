#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/i18n/Localization.h"
#include "game/platform/HostPlugin.h"
#include "support/LogCapture.h"

// Undoes percent-encoding, to read back what a link carries.
inline std::string PercentDecoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The shipped assets as resource root, a recording host, the shipped phrase
// tables with the language choice kept in a temporary file, the log captured.
class PlatformFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(TRAPWISE_ASSETS_DIR);
        host = Corvane::Common::Platforms::HostPlugin::InstallRecording();
        engine::Localization::Instance().Configure(
            {std::string(TRAPWISE_ASSETS_DIR) + "/Localization", stateFile.string(),
             [] { return std::vector<std::string>{"en"}; }});
    }
    void TearDown() override {
        Corvane::Common::Platforms::HostPlugin::Install(nullptr);
        engine::Localization::Instance().Configure({});
        std::filesystem::remove(stateFile);
    }

    std::shared_ptr<Corvane::Common::Platforms::RecordingHostPlugin> host;
    std::filesystem::path stateFile = std::filesystem::temp_directory_path() /
                                      ("trapwise-language-" + std::to_string(::getpid()) + ".json");
    LogCapture log;
};
