#include <gtest/gtest.h>

#include <algorithm>

#include "BootedGameRig.h"
#include "BuildSettings.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefsKeys.h"
#include "game/player/PlayerManager.h"
#include "game/screens/TopLight.h"

namespace {

const std::string kRewarded{build::kRewardedUnits[0]};
const char* kStore = "UIPanel_Store";

TopLight* Counter(BootedGameRig& g) {
    return g.Panel("UIPanel_LevelList/Top/TopLight")->GetComponent<TopLight>();
}

// Store flow: no video yet shows the loading button and only a toast; once a
// video loads the watch button replaces it; watching it to the end earns
// exactly one bulb and the top bar counts up to it.
TEST(StoreFlow, ARewardedVideoEarnsExactlyOneBulbAndTheTopBarCountsToIt) {
    BootedGameRig g;
    engine::PlayerPrefs::SetInt(std::string(PrefsKeys::PlayerLight), 5);
    engine::PlayerPrefs::Save();
    g.BootToLevelList();
    EXPECT_EQ(g.TextAt("UIPanel_LevelList/Top/TopLight/tvLight"), "5");

    ASSERT_TRUE(g.Tap("UIPanel_LevelList/Top/TopStore"));
    EXPECT_EQ(g.Stack(), (std::vector<UIPanelName>{UIPanelName::LevelList, UIPanelName::Store}));
    g.host.Seconds(0.7);  // the dialog has slid in
    EXPECT_TRUE(g.Visible("UIPanel_Store/Content/AdItem/btLoading"));
    EXPECT_FALSE(g.Visible("UIPanel_Store/Content/AdItem/btAd"));
    g.recorder->Clear();
    ASSERT_TRUE(g.Tap("UIPanel_Store/Content/AdItem/btLoading"));
    EXPECT_TRUE(g.EventNames().empty()) << "the loading button reports nothing";
    EXPECT_NE(g.host.Find("UIRoot/Canvas/ToastContent/Toast"), nullptr);

    ASSERT_TRUE(g.network->CompleteLoad(kRewarded, true));
    g.Pump();
    EXPECT_TRUE(g.Visible("UIPanel_Store/Content/AdItem/btAd"));
    EXPECT_FALSE(g.Visible("UIPanel_Store/Content/AdItem/btLoading"));

    ASSERT_TRUE(g.Tap("UIPanel_Store/Content/AdItem/btAd"));
    EXPECT_EQ(g.network->ShownFullScreen(), kRewarded);
    ASSERT_TRUE(g.network->EarnReward(kRewarded));
    ASSERT_TRUE(g.network->Close(kRewarded));
    g.Pump();
    EXPECT_EQ(PlayerManager::Instance()->light(), 6);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsKeys::PlayerLight), 6);
    EXPECT_EQ(Counter(g)->shownLight(), 5) << "the count jumped instead of counting";
    g.host.Seconds(TopLight::kCountSeconds + 0.05);
    EXPECT_EQ(g.TextAt("UIPanel_LevelList/Top/TopLight/tvLight"), "6");
    EXPECT_EQ(g.TextAt("UIPanel_Store/Content/Balance/tvLight"), "6");

    EXPECT_EQ(g.ButtonTaps(), std::vector<std::string>{"点击商店的广告领灯泡"});
    EXPECT_EQ(g.Params("showad_success", "adPosition"), std::vector<std::string>{"商店获得灯泡"});
    EXPECT_EQ(g.Params("showRewarded_complete", "adPosition"),
              std::vector<std::string>{"商店获得灯泡"});
    auto names = g.EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "showRewarded_all"), 1);

    // A count still running when its widget is destroyed ends without it.
    PlayerManager::Instance()->AddLight(3);
    g.host.Frame();
    g.manager().Pop({});
    g.host.Frame();
    EXPECT_EQ(g.Panel(kStore), nullptr);
    g.host.Seconds(TopLight::kCountSeconds);
    EXPECT_EQ(g.TextAt("UIPanel_LevelList/Top/TopLight/tvLight"), "9");
}

// The counter and the store button open the same dialog, each with its own position.
TEST(StoreFlow, TheCounterAndTheStoreButtonBothOpenTheStore) {
    struct Case {
        const char* button;
        const char* position;
    };
    for (Case c : {Case{"UIPanel_LevelList/Top/TopLight", "点击顶部的灯泡"},
                   Case{"UIPanel_LevelList/Top/TopStore", "点击顶部的商店"}}) {
        SCOPED_TRACE(c.button);
        BootedGameRig g;
        g.BootToLevelList();
        ASSERT_TRUE(g.Tap(c.button));
        EXPECT_EQ(g.Stack().back(), UIPanelName::Store);
        EXPECT_NE(g.Panel(kStore), nullptr);
        g.host.Seconds(0.7);
        ASSERT_TRUE(g.Tap("UIPanel_Store/Content/btClose"));
        ASSERT_TRUE(g.Until([&] { return g.Stack().size() == 1; }, 1));
        EXPECT_EQ(g.ButtonTaps(), (std::vector<std::string>{c.position, "点击商店的关闭"}));
    }
}

}  // namespace
