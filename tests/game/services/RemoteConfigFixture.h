#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RemoteConfigTestServer.h"
#include "engine/scene/World.h"
#include "game/core/LogUtils.h"
#include "game/services/HttpRemoteConfigService.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/UIPanelResult.h"
#include "support/LogCapture.h"

// The four fields as they stand, read and written around the manager's back.
class RemoteConfigProbe {
  public:
    struct Values {
        int32_t minAvailableVersionCode, interstitialAdOffsetTime;
        bool showInterstitialAd;
        int32_t showInterstitialCountReallyShow;
        bool operator==(const Values&) const = default;
    };
    static Values Get() {
        auto& c = RemoteConfigManager::Instance();
        return {c.minAvailableVersionCode, c.interstitialAdOffsetTime, c.showInterstitialAd,
                c.showInterstitialCountReallyShow};
    }
    static void Set(const Values& v) {
        auto& c = RemoteConfigManager::Instance();
        c.minAvailableVersionCode = v.minAvailableVersionCode;
        c.interstitialAdOffsetTime = v.interstitialAdOffsetTime;
        c.showInterstitialAd = v.showInterstitialAd;
        c.showInterstitialCountReallyShow = v.showInterstitialCountReallyShow;
    }
};
using RemoteValues = RemoteConfigProbe::Values;

inline void PrintTo(const RemoteValues& v, std::ostream* os) {
    *os << "{min " << v.minAvailableVersionCode << ", offset " << v.interstitialAdOffsetTime
        << ", show " << v.showInterstitialAd << ", count " << v.showInterstitialCountReallyShow
        << "}";
}

// The built-in initial values.
inline constexpr RemoteValues kInitialValues{0, 40, true, 0};

// A world of its own as the current one, the remote configuration's dialogs
// replaced by fakes that keep each pushed dialog's result, the game log on
// and captured. Settle() waits for the fetch workers and runs a frame, so
// their hand-overs to the main thread have been done.
class RemoteConfigFixture : public ::testing::Test {
  protected:
    struct Dialog {
        const char* name;
        std::shared_ptr<UIPanelResult> result;
    };

    void SetUp() override {
        engine::World::SetCurrent(world.get());
        savedIsLog_ = LogUtils::isLog;
        LogUtils::isLog = true;
        Config().SetDialogs(
            {[this](std::function<void()> onClose) { return Pushed("VersionTip", onClose); },
             [this](std::function<void()> onClose) { return Pushed("NetworkError", onClose); }});
    }
    void TearDown() override {
        if (service) service->WaitIdle();
        Config().SetService(nullptr);
        RemoteConfigProbe::Set(saved_);
        Config().SetDialogs({});
        world.reset();
        engine::World::SetCurrent(nullptr);
        LogUtils::isLog = savedIsLog_;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static RemoteConfigManager& Config() { return RemoteConfigManager::Instance(); }

    // The desktop service over url, installed.
    HttpRemoteConfigService& Use(const std::string& url, long timeoutMs = 5000) {
        RemoteConfigFetcher::Options options;
        options.url = url;
        options.connectTimeoutMs = timeoutMs;
        options.timeoutMs = timeoutMs;
        service = std::make_shared<HttpRemoteConfigService>(options);
        Config().SetService(service);
        return *service;
    }
    // A file:// URL of a document holding text.
    std::string FileWith(const std::string& text) {
        std::filesystem::create_directories(dir_);
        auto path = dir_ / ("doc" + std::to_string(files_++) + ".json");
        std::ofstream(path) << text;
        return "file://" + path.string();
    }

    void Settle() {
        service->WaitIdle();
        world->Frame(0);
    }
    // Frames of at most 0.1 s of unscaled time; ends a hair past the time.
    void Advance(double seconds) {
        const double end = world->time().unscaledTime() + seconds + 1e-6;
        while (world->time().unscaledTime() < end)
            world->Frame(std::min(0.1, end - world->time().unscaledTime()));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& d : dialogs) out.push_back(d.name);
        return out;
    }
    // Closes the newest dialog, as its retry button does.
    void CloseLast() {
        ASSERT_FALSE(dialogs.empty());
        dialogs.back().result->Pop({true});
    }

    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::shared_ptr<HttpRemoteConfigService> service;
    std::vector<Dialog> dialogs;
    LogCapture log;

  private:
    bool Pushed(const char* name, std::function<void()> onClose) {
        dialogs.push_back({name, std::make_shared<UIPanelResult>()});
        if (onClose)
            dialogs.back().result->onPop.push_back([onClose](const ObjectArray&) { onClose(); });
        return true;
    }

    bool savedIsLog_ = false;
    RemoteValues saved_ = RemoteConfigProbe::Get();
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("trapwise-remote-" + std::to_string(::getpid()));
    int files_ = 0;
};
