/*
 * Boots the game's real assets without a window and checks that two frames lead from a hidden
 * canvas to the splash panel alone on the stack, with its page reported once.
 */
#include <gtest/gtest.h>

#include <string>

#include "../ui/PanelFixture.h"
#include "engine/app/HeadlessHost.h"
#include "game/app/GameBoot.h"
#include "game/services/Analytics.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIPanelManager.h"
#include "support/LogCapture.h"

namespace {

TEST(BootFlow, TheRealGameBootsIntoTheSplashPanel) {
    uitest::TempDir data;
    engine::HeadlessHost host(uitest::Options(data, TRAPWISE_ASSETS_DIR));
    // Resources cached by an earlier test are dropped, so this boot has to load its own.
    engine::Resources::ClearCache();
    auto recorder = Analytics::InstallRecording();
    LogCapture log;
    // A failed assert in here leaves only the lambda; the canvas check below is what stops the
    // test.
    host.Boot([](engine::World& w) { ASSERT_TRUE(LoadBootScene(w)); });
    engine::GameObject* canvas = host.Find("UIRoot/Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->activeSelf());  // hidden until the boot step
    host.Frames(2);

    UIPanelManager* manager = UIPanelManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(manager->SizeDelta(), (engine::Vec2{1080, 1920}));
    ASSERT_EQ(manager->stack().size(), 1u);
    const auto& top = manager->TopPanel();
    ASSERT_TRUE(top.panel);
    EXPECT_EQ(top.panel->config->panelName, UIPanelName::Splash);
    EXPECT_EQ(top.panel->gameObject(), host.Find("UIRoot/Canvas/BasicContent/UIPanel_Splash"));
    EXPECT_EQ(ToastManager::Instance()->toastContent(), host.Find("UIRoot/Canvas/ToastContent"));
    EXPECT_EQ(recorder->Find("LogEvent", "all_page").size(), 1u);
    // The capture began before the boot, so this covers the loading of the scene as well.
    EXPECT_EQ(log.Count("加载的资源不存在"), 0);
}

}  // namespace
