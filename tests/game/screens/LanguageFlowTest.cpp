#include <gtest/gtest.h>

#include "BootedGameRig.h"
#include "engine/i18n/Localization.h"
#include "game/ui/UIPanelHelper.h"

namespace {

const char* kTitle = "UIPanel_LevelList/Ribbon/tvTitle";
const char* kHint = "UIPanel_Language/Content/tvHint";
const char* kEnglish = "UIPanel_Language/Content/Item1";
const char* kChinese = "UIPanel_Language/Content/Item2";

std::string Mark(const char* item) {
    return std::string(item) + "/ivSelected";
}

// The language dialog over the level list: the mark follows the tap at once,
// and every visible text, under the dialog too, changes language with it.
TEST(LanguageFlow, PickingChineseChangesTheVisibleTextsAndMovesTheMark) {
    BootedGameRig g;
    g.BootToLevelList();
    ASSERT_NE(UIPanelHelper::Instance().PushLanguage(), nullptr);
    g.host.Seconds(0.7);
    EXPECT_EQ(g.TextAt(kTitle), "Choose a Level");
    EXPECT_EQ(g.TextAt(kHint), "Choose your language");
    EXPECT_TRUE(g.Visible(Mark(kEnglish)));
    EXPECT_FALSE(g.Visible(Mark(kChinese)));

    ASSERT_TRUE(g.Tap(kChinese));
    EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), "zh-Hans");
    EXPECT_FALSE(g.Visible(Mark(kEnglish)));
    EXPECT_TRUE(g.Visible(Mark(kChinese)));
    EXPECT_EQ(g.TextAt(kTitle), "选择关卡");
    EXPECT_EQ(g.TextAt(kHint), "请选择语言");
    EXPECT_EQ(g.TextAt("UIPanel_Language/Content/Ribbon/tvTitle"), "语言");

    ASSERT_TRUE(g.Tap(kChinese));  // the current one again: reported again, nothing moves
    EXPECT_TRUE(g.Visible(Mark(kChinese)));
    EXPECT_EQ(g.ButtonTaps(),
              (std::vector<std::string>{"语言页面点击zh-Hans", "语言页面点击zh-Hans"}));

    ASSERT_TRUE(g.Tap("UIPanel_Language/Content/btClose"));
    ASSERT_TRUE(g.Until([&] { return g.Stack().size() == 1; }, 1));
    EXPECT_EQ(g.ButtonTaps().size(), 2u) << "closing reports nothing";
    EXPECT_EQ(g.TextAt("UIPanel_LevelList/UrgeMore/tvLabel"), "催更新关卡！");
}

}  // namespace
