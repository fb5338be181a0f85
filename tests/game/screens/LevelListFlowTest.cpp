#include <gtest/gtest.h>

#include <algorithm>

#include "BootedGameRig.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/UIElement_LevelItem.h"
#include "game/ui/UIPanelHelper.h"

namespace {

const char* kItems = "UIPanel_LevelList/List/Content/LevelItem";

std::string Item(int number, const char* part = "") {
    return std::string(kItems) + std::to_string(number) + part;
}

struct TileState {
    bool number, lock, crown;
    bool operator==(const TileState&) const = default;
};

TileState Tile(BootedGameRig& g, int number) {
    return {g.Visible(Item(number, "/btItem/tvIndex")), g.Visible(Item(number, "/btItem/ivLock")),
            g.Visible(Item(number, "/btItem/ivCrown"))};
}

constexpr TileState kOpen{true, false, false}, kLocked{false, true, false},
    kPassed{true, false, true};

TEST(LevelListFlow, AFreshInstallOpensOnlyTheFirstTileAndALockedTileOnlyToasts) {
    BootedGameRig g;
    g.BootToLevelList();
    int levels = int(LevelManager::Instance()->levelListConfig()->levelList.size());
    ASSERT_GE(levels, 2);
    EXPECT_EQ(g.TextAt(Item(1, "/btItem/tvIndex")), "1");
    EXPECT_EQ(Tile(g, 1), kOpen);
    for (int n = 2; n <= levels; ++n) EXPECT_EQ(Tile(g, n), kLocked) << "tile " << n;
    EXPECT_EQ(g.Panel(Item(levels + 1)), nullptr);
    EXPECT_FALSE(g.Visible("UIPanel_LevelList/btTest"));

    ASSERT_TRUE(g.Tap(Item(2, "/btItem")));
    EXPECT_EQ(g.Stack(), std::vector<UIPanelName>{UIPanelName::LevelList});
    EXPECT_EQ(g.ButtonTaps(), std::vector<std::string>{"关卡列表页面点击未解锁的item"});
    engine::GameObject* toast = g.host.Find("UIRoot/Canvas/ToastContent/Toast/tvText");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetComponent<engine::Text>()->text(),
              "Finish the previous level to unlock this one");
}

// Tapping the open tile sets the list aside for the level; a pass and the
// way home bring the same list back with the crown and the next tile open.
TEST(LevelListFlow, HomeAfterAPassShowsTheCrownOnThatLevel) {
    BootedGameRig g;
    g.BootToLevelList();
    engine::GameObject* list = g.Panel("UIPanel_LevelList");
    ASSERT_TRUE(g.Tap(Item(1, "/btItem")));
    EXPECT_EQ(g.ButtonTaps(), std::vector<std::string>{"关卡列表页面点击已解锁关卡item"});
    EXPECT_TRUE(g.manager().IsInactive(UIPanelName::LevelList));
    EXPECT_FALSE(list->activeSelf());

    LevelManager::Instance()->PassLevel(0);
    UIPanelHelper::Instance().PushLevelList(true);
    g.host.Frame();
    EXPECT_EQ(g.Stack(), std::vector<UIPanelName>{UIPanelName::LevelList});
    EXPECT_EQ(g.Panel("UIPanel_LevelList"), list) << "the list was built again";
    EXPECT_EQ(Tile(g, 1), kPassed);
    EXPECT_EQ(Tile(g, 2), kOpen);
    EXPECT_EQ(Tile(g, 3), kLocked);
}

TEST(LevelListFlow, TheUrgeMoreButtonFadesInAndOpensTheFeedbackMail) {
    BootedGameRig g;
    g.BootToLevelList();
    EXPECT_TRUE(g.Visible("UIPanel_LevelList/UrgeMore"));
    g.host.Seconds(0.6);
    ASSERT_TRUE(g.Tap("UIPanel_LevelList/UrgeMore"));
    EXPECT_EQ(g.ButtonTaps(), std::vector<std::string>{"关卡列表页面-点击催更"});
    auto mails = g.links->Of("openURL");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].args.at(0).rfind("mailto:", 0), 0u) << mails[0].args.at(0);
}

}  // namespace

// Opened with many levels won, the list scrolls towards the current one and
// comes to rest with no tile crossing its top edge, crown included: also
// where the target lies past the end of the list, or puts the first row
// right at the edge.
TEST(LevelListFlow, TheListRestsWithNoCrownCutByItsTopEdge) {
    for (int passed : {9, 11, 14, 24, 28, 29, 30}) {
        SCOPED_TRACE(std::to_string(passed) + " levels won");
        BootedGameRig g;
        engine::PlayerPrefs::SetInt("pass_level_level_list_0", passed);
        g.BootToLevelList();
        g.host.Seconds(2);  // the scroll and any spring back are over
        auto rect = [&](const std::string& path) {
            return g.Panel(path)->GetComponent<engine::RectTransform>()->CanvasRect();
        };
        const engine::Rect list = rect("UIPanel_LevelList/List");
        const float edge = list.y + list.height;  // y goes up
        int shown = 0;
        for (int n = 1; n <= std::min(passed, 30); ++n) {
            if (rect(Item(n, "/btItem")).y >= edge) continue;  // scrolled out above
            ++shown;
            const engine::Rect crown = rect(Item(n, "/btItem/ivCrown"));
            EXPECT_LE(crown.y + crown.height, edge + 0.5f) << "the crown of " << n << " is cut";
        }
        EXPECT_GT(shown, 0);
    }
}
