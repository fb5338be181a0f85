/*
 * Checks how canvas groups pass alpha, interactability and pointer blocking down to the objects
 * below them. One test reads the combined values directly from a leaf under two nested groups. The
 * others place overlapping boxes and look at what the pointer hits and which button gets the
 * click, which separates catching the pointer from reacting to it.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::test {
namespace {

class CanvasGroupTest : public UiFixture {};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    // The settings of one CanvasGroup, kept as plain data so that a table row can describe both
    // levels.
    struct Group {
        float alpha;
        bool interactable, blocksRaycasts, ignoreParentGroups = false;
    };
    struct Case {
        const char* name;
        Group outer, inner;
        float alpha;
        bool interactable, blocks;
    };
    auto group = [](float a, bool i, bool b, bool ignore = false) {
        return Group{a, i, b, ignore};
    };
    // Alphas multiply, so the halves give 0.5 * 0.5 = 0.25, and a flag holds only if both groups
    // set it. In the last row the inner group ignores its parent, so the leaf gets 0.8 and not
    // 0.4, and the outer false flags do not reach it.
    Case cases[] = {
        {"plain", group(1, true, true), group(1, true, true), 1, true, true},
        {"halves", group(0.5f, true, true), group(0.5f, true, true), 0.25f, true, true},
        {"outer deaf", group(1, false, false), group(1, true, true), 1, false, false},
        {"inner deaf", group(1, true, true), group(0.8f, false, true), 0.8f, false, true},
        {"inner ignores", group(0.5f, false, false), group(0.8f, true, true, true), 0.8f, true,
         true},
    };
    for (auto& c : cases) {
        RectTransform* outer = Rect(canvasObj, std::string(c.name) + "-outer", {}, {10, 10});
        RectTransform* inner = Rect(outer->gameObject(), "inner", {}, {10, 10});
        RectTransform* leaf = Rect(inner->gameObject(), "leaf", {}, {10, 10});
        auto copy = [](CanvasGroup* to, const Group& from) {
            to->alpha = from.alpha;
            to->interactable = from.interactable;
            to->blocksRaycasts = from.blocksRaycasts;
            to->ignoreParentGroups = from.ignoreParentGroups;
        };
        copy(outer->gameObject()->AddComponent<CanvasGroup>(), c.outer);
        copy(inner->gameObject()->AddComponent<CanvasGroup>(), c.inner);
        // The leaf has no group of its own, so every value read here comes from its ancestors.
        GameObject& o = *leaf->gameObject();
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(o), c.alpha) << c.name;
        EXPECT_EQ(CanvasGroup::EffectiveInteractable(o), c.interactable) << c.name;
        EXPECT_EQ(CanvasGroup::EffectiveBlocksRaycasts(o), c.blocks) << c.name;
        // Rows share one canvas, so each finished hierarchy is switched off before the next is
        // built.
        outer->gameObject()->SetActive(false);
    }
}

TEST_F(CanvasGroupTest, AGroupThatDoesNotBlockLetsThePointerThroughToWhatIsBelow) {
    // Below is created before Panel, so as the earlier sibling it lies underneath and is hit only
    // when the panel lets the pointer through.
    Image* below = Box(canvasObj, "Below", {}, {300, 300});
    RectTransform* panel = Rect(canvasObj, "Panel", {}, {300, 300});
    Image* cover = Box(panel->gameObject(), "Cover", {}, {300, 300});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();

    EXPECT_EQ(HitAt(Screen({0, 0})), cover->gameObject());
    group->alpha = 0;  // invisible, still blocking, as a fading dialog does
    EXPECT_EQ(HitAt(Screen({0, 0})), cover->gameObject());
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt(Screen({0, 0})), below->gameObject());
}

TEST_F(CanvasGroupTest, InteractableFalseStopsClicksButStillCatchesThePointer) {
    Image* below = Box(canvasObj, "Below", {}, {300, 300});
    auto* belowButton = below->gameObject()->AddComponent<Button>();
    RectTransform* panel = Rect(canvasObj, "Panel", {}, {300, 300});
    Image* face = Box(panel->gameObject(), "btOk", {}, {200, 100});
    auto* button = face->gameObject()->AddComponent<Button>();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    int clicks = 0, belowClicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    belowButton->onClick.AddListener([&] { ++belowClicks; });
    world.Frame(0.016);

    group->interactable = false;
    driver.Click(*face->gameObject());
    EXPECT_EQ(clicks, 0);
    // The click must not fall through either: the disabled face still takes the pointer, so the
    // button underneath hears nothing.
    EXPECT_EQ(belowClicks, 0);
    world.Frame(0.5);
    // The button's own interactable setting was never touched; the group alone brings it to the
    // disabled colour.
    EXPECT_EQ(face->tint(), button->colors.disabledColor);

    group->interactable = true;
    // No frame runs after the flag is set back, so the click has to read the group's current
    // value.
    EXPECT_TRUE(driver.Click(*face->gameObject()));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
