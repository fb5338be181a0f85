#include <gtest/gtest.h>

#include "BootedGameRig.h"
#include "BuildSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ads/sim/AdOverlaySystem.h"
#include "game/core/PrefsKeys.h"
#include "game/player/PlayerManager.h"

namespace {

const char* kLight = "UIPanel_Test/Content/tvLight";

void PressF9(BootedGameRig& g) {
    auto& input = g.world().System<engine::InputSystem>();
    input.KeyDown(SDL_SCANCODE_F9);
    g.host.Frame();
    input.KeyUp(SDL_SCANCODE_F9);
    g.host.Frame();
}

// F9 on the level list opens the developers' panel in a debug build (and
// nothing in a release build); its buttons move the wallet, clear-all empties
// the store, and the unlock switch opens and crowns every tile on the way back.
TEST(TestPanelFlow, F9OpensThePanelWhoseButtonsDriveTheWalletAndTheFlags) {
    BootedGameRig g;
    g.BootToLevelList();
    PressF9(g);
    if (!build::kDebugBuild) {
        EXPECT_EQ(g.Stack().back(), UIPanelName::LevelList);
        GTEST_SKIP() << "release build: the panel stays out of reach";
    }
    ASSERT_EQ(g.Stack().back(), UIPanelName::Test);
    g.host.Seconds(0.7);
    EXPECT_EQ(g.TextAt(kLight), "灯泡：0");

    struct Step {
        const char* button;
        const char* label;
    };
    for (Step s : {Step{"btAddLight10", "灯泡：10"}, Step{"btUseLight1", "灯泡：9"},
                   Step{"btUseLight1", "灯泡：8"}, Step{"btUseLight1", "灯泡：7"},
                   Step{"btUseLight10", "灯泡：7"}, Step{"btAddLight1", "灯泡：8"}}) {
        SCOPED_TRACE(s.button);
        ASSERT_TRUE(g.Tap(std::string("UIPanel_Test/Content/") + s.button));
        EXPECT_EQ(g.TextAt(kLight), s.label);
    }
    // Clear-all forgets everything the store holds, not only the bulbs.
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt(PrefsKeys::Music, 0);
    PlayerPrefs::SetInt(PrefsKeys::Sound, 0);
    PlayerPrefs::SetInt(PrefsKeys::PassLevel, 4);
    PlayerPrefs::SetInt(PrefsKeys::LevelListPassLevelIndex("level_list_0"), 4);
    PlayerPrefs::Save();
    ASSERT_TRUE(g.Tap("UIPanel_Test/Content/btClearAll"));
    EXPECT_EQ(g.TextAt(kLight), "灯泡：0");
    EXPECT_FALSE(PlayerPrefs::HasKey("light"));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::Music, 1), 1) << "music reads as on";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::Sound, 1), 1) << "sound reads as on";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::PassLevel, 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::LevelListPassLevelIndex("level_list_0"), 0), 0);

    ASSERT_TRUE(g.Tap("UIPanel_Test/Content/toggleUnlockAllLevel"));
    EXPECT_TRUE(TestManager::Instance()->unlockLevel);
    EXPECT_TRUE(g.ButtonTaps().empty()) << "the test panel reports nothing";
    ASSERT_TRUE(g.Tap("UIPanel_Test/Content/btClose"));
    EXPECT_EQ(g.Stack().back(), UIPanelName::LevelList);
    for (int n = 1; n <= 3; ++n) {
        std::string tile = "UIPanel_LevelList/List/Content/LevelItem" + std::to_string(n);
        EXPECT_FALSE(g.Visible(tile + "/btItem/ivLock")) << n;
        EXPECT_TRUE(g.Visible(tile + "/btItem/ivCrown")) << n;
    }
}

// The ads name no unit on screen; the developers' panel names the one last
// shown per format, a dash for a format not shown yet.
TEST(TestPanelFlow, PanelNamesTheAdUnitsLastShown) {
    if (!build::kDebugBuild) GTEST_SKIP() << "release build: the panel stays out of reach";
    BootedGameRig g;
    g.BootToLevelList();
    auto& overlays = g.world().System<AdOverlaySystem>();
    overlays.ShowBanner("unit-banner-a");
    overlays.ShowBanner("unit-banner-b");
    FullScreenAdView view;
    view.format = AdType::Rewarded;
    view.unitId = "unit-rewarded";
    overlays.ShowFullScreen(view);
    overlays.HideFullScreen();
    PressF9(g);
    ASSERT_EQ(g.Stack().back(), UIPanelName::Test);
    EXPECT_EQ(g.TextAt("UIPanel_Test/Content/tvAdUnits"),
              "Banner: unit-banner-b\nInterstitial: -\nRewarded: unit-rewarded");
}

}  // namespace
