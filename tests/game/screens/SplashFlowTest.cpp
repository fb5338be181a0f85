#include <gtest/gtest.h>

#include "BootedGameRig.h"
#include "engine/ui/Image.h"
#include "game/screens/UIPanel_Splash.h"

namespace {

using Names = std::vector<UIPanelName>;

UIPanel_Splash* Splash(BootedGameRig& g) {
    engine::GameObject* o = g.Panel("UIPanel_Splash");
    return o ? o->GetComponent<UIPanel_Splash>() : nullptr;
}

// A fresh start: the checks are done after about 100 ms, but the level list
// waits for the full bar; then the ads start and the splash is gone.
TEST(SplashFlow, AFreshStartReachesTheLevelListAfterTheThreeSecondBar) {
    BootedGameRig g;
    g.Boot();
    g.host.Seconds(0.2);
    UIPanel_Splash* splash = Splash(g);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->initFinish());
    EXPECT_FALSE(splash->timeFinish());
    EXPECT_EQ(g.recorder->Find("Start", "").size(), 1u);  // service B started
    auto* bar = g.Panel("UIPanel_Splash/Bar/ivProgress")->GetComponent<engine::Image>();
    EXPECT_GT(bar->fillAmount(), 0.0f);
    EXPECT_LT(bar->fillAmount(), 0.15f);

    g.host.Seconds(2.6);
    EXPECT_EQ(g.Stack(), Names{UIPanelName::Splash});
    EXPECT_TRUE(g.network->PendingLoads().empty()) << "ads started before the bar was full";

    g.host.Seconds(0.3);
    EXPECT_EQ(g.Stack(), Names{UIPanelName::LevelList});
    EXPECT_EQ(g.Panel("UIPanel_Splash"), nullptr);
    EXPECT_FALSE(g.network->PendingLoads().empty()) << "the ads were not started";
    EXPECT_EQ(g.Pages(), (std::vector<std::string>{"进入闪屏页", "进入关卡列表页面"}));
    EXPECT_EQ(g.recorder->Find("OnPageEnd", "闪屏页").size(), 1u);
    EXPECT_EQ(g.log.Count("加载的资源不存在"), 0);
}

}  // namespace
