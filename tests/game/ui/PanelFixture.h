/*
 * Builds over a headless host the scene objects the panel stack needs, so that a test can push
 * panels, run frames and click without a window. The PanelRig constructor first sets up shared
 * state (resource cache, console log, recording analytics), then creates the canvas with its
 * containers, and hands them to the panel manager before initialising it. Tests then work through
 * the manager, the world and the click driver.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessHost.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/ResManager.h"
#include "game/services/Analytics.h"
#include "game/ui/UIPanelManager.h"

namespace uitest {

// A data folder of its own per test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        // The process id keeps test processes running side by side apart, the counter the folders
        // within one process.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("trapwise-ui-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error_code a failed removal is reported instead of thrown; an exception leaving
        // a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// The options carry only the folder's path, so data has to outlive the host that uses them.
inline engine::HostOptions Options(const TempDir& data, const std::string& assets) {
    engine::HostOptions o;
    o.assetsDir = assets;
    o.dataDir = data.str();
    o.logToFile = false;
    return o;
}

// The UI part of the boot scene, built in code over a headless host: a canvas
// at 1080 x 1920 with the two panel containers and a toast container, the
// resource manager and the panel manager, initialised. assets names the
// resource root (the tests' probe panels by default). One rig at a time: the
// managers are single instances.
class PanelRig {
  public:
    explicit PanelRig(const std::string& assets = TRAPWISE_SOURCE_DIR "/tests/game/ui/assets")
        : host(Options(data, assets)) {
        // Resources cached by an earlier rig may come from another resource root, so they are
        // dropped before anything loads here.
        engine::Resources::ClearCache();
        engine::Log::SetConsole(false);
        recorder = Analytics::InstallRecording();
        Analytics::B().Start("test", "test");
        engine::World& w = host.world();
        engine::GameObject* root = w.CreateObject("UIRoot");
        canvas = w.CreateObject("Canvas", root);
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        scaler = canvas->AddComponent<engine::CanvasScaler>();
        group = canvas->AddComponent<engine::CanvasGroup>();
        basic = Stretch("BasicContent");
        top = Stretch("TopLevelContent");
        toasts = Stretch("ToastContent");
        root->AddComponent<ResManager>();
        manager = root->AddComponent<UIPanelManager>();
        manager->canvasRoot = canvas;
        manager->basicContent = basic;
        manager->topLevelContent = top;
        manager->inputGroup = group;
        manager->screenScaler = scaler;
        manager->InitManager();
    }
    // The constructor's SetConsole(false) is not tied to the rig and would otherwise carry over
    // into later tests.
    virtual ~PanelRig() { engine::Log::SetConsole(true); }

    engine::GameObject* Stretch(const char* name) {
        engine::GameObject* o = host.world().CreateObject(name, canvas);
        o->AddComponent<engine::RectTransform>()->StretchToParent();
        return o;
    }
    engine::World& world() { return host.world(); }
    // From the bottom of the stack to the top. An entry without a panel or configuration gives
    // None instead of being skipped, so the length still matches the stack.
    std::vector<UIPanelName> StackNames() const {
        std::vector<UIPanelName> out;
        for (auto& d : manager->stack())
            out.push_back(d.panel && d.panel->config ? d.panel->config->panelName
                                                     : UIPanelName::None);
        return out;
    }

    // The order of these members matters. They are built from top to bottom, so data exists when
    // the host's options read its path, and the host's world exists when driver takes it. They are
    // destroyed in reverse, so the folder is removed after the host is gone.
    TempDir data;
    engine::HeadlessHost host;
    std::shared_ptr<AnalyticsRecorder> recorder;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* basic = nullptr;
    engine::GameObject* top = nullptr;
    engine::GameObject* toasts = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::CanvasGroup* group = nullptr;
    UIPanelManager* manager = nullptr;
    engine::UiTestDriver driver{host.world()};
};

}  // namespace uitest
