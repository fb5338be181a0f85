#include <gtest/gtest.h>

#include "BootedGameRig.h"

namespace {

using Names = std::vector<UIPanelName>;

// A build below the remote minimum stays on the splash under the version
// dialog: the bar fills, but the ads never start and the list never opens.
// Contact can be used again and again; exit leaves the game.
TEST(VersionGateFlow, AVersionBelowTheMinimumLeavesTheVersionDialogUp) {
    BootedGameRig g;
    g.UseRemote("file://" + g.Document(R"({"minAvailableVersionCode": 99999,
        "interstitialAdOffsetTime": 40, "showInterstitialAd": true,
        "showInterstitialCountReallyShow": 0})"));
    g.Boot();
    ASSERT_TRUE(g.Until([&] { return g.Stack().size() == 2; }));
    EXPECT_EQ(g.Stack(), (Names{UIPanelName::Splash, UIPanelName::VersionTip}));
    g.host.Seconds(5);
    EXPECT_EQ(g.Stack(), (Names{UIPanelName::Splash, UIPanelName::VersionTip}));
    EXPECT_TRUE(g.network->PendingLoads().empty()) << "the ads started";

    ASSERT_TRUE(g.Tap("UIPanel_VersionTip/Content/btEmail"));
    ASSERT_TRUE(g.Tap("UIPanel_VersionTip/Content/btEmail"));
    EXPECT_EQ(g.links->Of("openURL").size(), 2u);
    EXPECT_EQ(g.Stack().back(), UIPanelName::VersionTip);
    EXPECT_EQ(g.quits, 0);
    ASSERT_TRUE(g.Tap("UIPanel_VersionTip/Content/btExit"));
    EXPECT_EQ(g.quits, 1);
    EXPECT_EQ(g.ButtonTaps(),
              (std::vector<std::string>{"版本提示页面点击联系我们", "版本提示页面点击联系我们",
                                        "版本提示页面点击退出"}));
    EXPECT_EQ(g.Pages(), (std::vector<std::string>{"进入闪屏页", "进入版本提示页面"}));
}

}  // namespace
