/*
 * Checks that a label's text follows the language of the process-wide Localization object while
 * the label is active, and stops following while it is hidden. SetUp points that object at the
 * real tables with a fixed en_US locale and a temporary state file, and TearDown resets it. The
 * test then changes the language around hiding, showing and destroying one label.
 */
#include <filesystem>

#include "UiFixture.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class LocalizedTextTest : public UiFixture {
  protected:
    void SetUp() override {
        state_ = std::filesystem::temp_directory_path() / "trapwise_ui_l10n_state.json";
        std::filesystem::remove(state_);
        Localization::Options o;
        o.tablesDir = std::string(TRAPWISE_ASSETS_DIR) + "/Localization";
        o.stateFile = state_.string();
        o.locales = [] { return std::vector<std::string>{"en_US"}; };
        Localization::Instance().Configure(o);
    }
    void TearDown() override {
        Localization::Instance().Configure({});
        std::filesystem::remove(state_);
    }
    std::filesystem::path state_;
};

TEST_F(LocalizedTextTest, FollowsTheLanguageWhileEnabled) {
    RectTransform* rt = Rect(canvasObj, "tvTitle", {}, {400, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    auto* loc = rt->gameObject()->AddComponent<LocalizedText>();
    loc->SetKey("ui/settings");
    EXPECT_EQ(text->text(), "Settings");

    Localization::Instance().SetLanguage("zh-Hans");
    EXPECT_EQ(text->text(), "设置");

    rt->gameObject()->SetActive(false);
    Localization::Instance().SetLanguage("en");
    EXPECT_EQ(text->text(), "设置");  // not listening while hidden
    rt->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "Settings");  // caught up when shown

    // A key with no phrase is shown as the text itself.
    loc->SetKey("no/such/phrase");
    EXPECT_EQ(text->text(), "no/such/phrase");
    world.Destroy(rt->gameObject());
    world.Frame(0);
    // Were the destroyed component still registered, this change would call into a dead object.
    Localization::Instance().SetLanguage("zh-Hans");  // no listener left behind
}

}  // namespace
}  // namespace engine::test
