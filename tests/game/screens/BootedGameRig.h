#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../ui/PanelFixture.h"
#include "AnalyticsVocabulary.h"
#include "engine/app/HeadlessHost.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sim/SimulatedAdNetwork.h"
#include "game/app/GameBoot.h"
#include "game/core/TestManager.h"
#include "game/platform/HostPlugin.h"
#include "game/platform/RecordingHostPlugin.h"
#include "game/screens/AppQuit.h"
#include "game/services/Analytics.h"
#include "game/services/HttpRemoteConfigService.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/UIPanelManager.h"
#include "support/LogCapture.h"

// The real game from its boot scene on the headless host, with recording
// analytics and device services, a scripted ad network (loads end when the
// test says), English phrases and no remote configuration unless a test
// installs one before Boot(). One rig at a time: the managers are single.
class BootedGameRig {
  public:
    static constexpr const char* kPanels = "UIRoot/Canvas/BasicContent/";

    // The built-in values, put back after a test that fetched others.
    static constexpr const char* kInitialDocument =
        R"({"minAvailableVersionCode": 0, "interstitialAdOffsetTime": 40,
            "showInterstitialAd": true, "showInterstitialCountReallyShow": 0})";

    BootedGameRig() : host(uitest::Options(data, TRAPWISE_ASSETS_DIR)) {
        engine::Resources::ClearCache();
        AppQuit::SetHandler([this] { ++quits; });
        recorder = Analytics::InstallRecording();
        links = Corvane::Common::Platforms::HostPlugin::InstallRecording();
        network = SimulatedAdNetwork::Scripted();
        AdsSdk::Install(network);
        RemoteConfigManager::Instance().SetService(nullptr);
        engine::Localization::Instance().Configure(
            {std::string(TRAPWISE_ASSETS_DIR) + "/Localization", data.str() + "/language.json",
             [] { return std::vector<std::string>{"en_US"}; }});
    }
    ~BootedGameRig() {
        ExpectOnlyKnownAnalytics(*recorder);
        if (TestManager* t = TestManager::Instance()) t->unlockLevel = t->blockAd = false;
        if (remote) {
            UseRemote("file://" + Document(kInitialDocument));
            RemoteConfigManager::Instance().FetchAndGetValues();
            Settle();
        }
        RemoteConfigManager::Instance().SetService(nullptr);
        AppQuit::SetHandler({});
    }

    // The remote configuration at url, fetched by the splash from now on.
    void UseRemote(const std::string& url) {
        RemoteConfigFetcher::Options options;
        options.url = url;
        options.connectTimeoutMs = options.timeoutMs = 5000;
        remote = std::make_shared<HttpRemoteConfigService>(options);
        RemoteConfigManager::Instance().SetService(remote);
    }
    // A file holding text in the data folder; its path.
    std::string Document(const std::string& text) {
        std::string path = data.str() + "/remote" + std::to_string(++documents) + ".json";
        std::ofstream(path) << text;
        return path;
    }
    // The fetch worker done and its answer handed to the main thread.
    void Settle() {
        if (remote) remote->WaitIdle();
        host.Frame();
    }
    // Frames of 0.05 s (settling the fetch after each) until done() or
    // `seconds` have passed; done() at the end.
    template <class F>
    bool Until(F done, double seconds = 10) {
        for (double t = 0; t < seconds && !done(); t += 0.05) {
            Settle();
            host.Frame(0.05);
        }
        return done();
    }
    // Until the network has raised every event and the main thread has run them.
    void Pump() {
        for (int i = 0; i < 50; ++i) {
            network->Flush();
            if (world().mainThread().Pending() == 0) return;
            host.Frame(0);
        }
    }

    void Boot() {
        host.Boot([](engine::World& w) { ASSERT_TRUE(LoadBootScene(w)); });
        host.Frame();
    }
    // Past the splash's bar, on the level list.
    void BootToLevelList() {
        Boot();
        host.Seconds(3.2);
    }

    engine::World& world() { return host.world(); }
    UIPanelManager& manager() { return *UIPanelManager::Instance(); }
    std::vector<UIPanelName> Stack() {
        std::vector<UIPanelName> out;
        for (auto& d : manager().stack())
            out.push_back(d.panel && d.panel->config ? d.panel->config->panelName
                                                     : UIPanelName::None);
        return out;
    }
    // An object under the panel container: "UIPanel_Store/Content/btClose".
    engine::GameObject* Panel(std::string_view path) {
        return host.Find(std::string(kPanels) + std::string(path));
    }
    // A player's tap through the pointer routing, then a frame.
    bool Tap(std::string_view path) {
        bool hit =
            engine::UiTestDriver::ClickPath(world(), std::string(kPanels) + std::string(path));
        host.Frame();
        return hit;
    }
    std::string TextAt(std::string_view path) {
        engine::GameObject* o = Panel(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + std::string(path) + ">";
    }
    bool Visible(std::string_view path) {
        engine::GameObject* o = Panel(path);
        return o && o->activeInHierarchy();
    }
    // The "position" of every "all_button" service A has heard, in order.
    std::vector<std::string> ButtonTaps() const { return Params("all_button", "position"); }
    std::vector<std::string> Pages() const { return Params("all_page", "position"); }
    std::vector<std::string> Params(std::string_view event, std::string_view param) const {
        std::vector<std::string> out;
        for (const auto& c : recorder->Of('A'))
            if (c.name == event)
                for (const auto& [k, v] : c.args)
                    if (k == param) out.push_back(v);
        return out;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const auto& c : recorder->Of('A')) out.push_back(c.name);
        return out;
    }

    // Shuts the ad network down after the world, whose adapter talks to it, is gone.
    struct SdkGuard {
        ~SdkGuard() { AdsSdk::Shutdown(); }
    } sdkGuard;
    uitest::TempDir data;
    engine::HeadlessHost host;
    std::shared_ptr<AnalyticsRecorder> recorder;
    std::shared_ptr<Corvane::Common::Platforms::RecordingHostPlugin> links;
    std::shared_ptr<SimulatedAdNetwork> network;
    std::shared_ptr<HttpRemoteConfigService> remote;
    int documents = 0;
    int quits = 0;
    LogCapture log;
};
