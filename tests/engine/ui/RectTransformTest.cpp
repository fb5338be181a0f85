/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a
 * rectangle, in canvas space with y up and in window pixels with y down. The tests build
 * rectangles under the fixture's canvas, set their properties and compare CanvasRect, ScreenRect
 * or the local position with values worked out by hand. Parent size and scale, direct moves of the
 * transform and the inverse mapping are covered as well.
 */
#include "UiFixture.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {
namespace {

class RectTransformTest : public UiFixture {};

// Inside a 400 x 200 parent centred in the canvas.
TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // Take the top-left case: the parent spans (-200, -100) to (200, 100), so the anchor is (-200,
    // 100). Adding (10, -10) puts the pivot, here the rectangle's top-left corner, at (-190, 90),
    // and a height of 50 brings the lower edge to 40.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        engine::Rect expectCanvas;  // lower-left corner and size, canvas space
    } cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -10}, {100, 50}, {-20, -35, 100, 50}},
        {"pivot corner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {0, 0, 100, 50}},
        {"top-left anchor", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {-190, 40, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
        {"stretched inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 30}, {-200, -100, 400, 30}},
        {"right half", {.5f, 0}, {1, 1}, {1, .5f}, {0, 0}, {0, 0}, {0, -100, 200, 200}},
    };
    RectTransform* parent = Rect(canvasObj, "Parent", {0, 0}, {400, 200});
    for (auto& c : cases) {
        RectTransform* rt = Rect(parent->gameObject(), c.name, {}, {});
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rt->CanvasRect(), c.expectCanvas) << c.name;
        // offsetMin/Max describe the same rectangle from the anchors.
        Vec2 omin = rt->offsetMin(), omax = rt->offsetMax();
        RectTransform* twin = Rect(parent->gameObject(), std::string(c.name) + "-twin", {}, {});
        twin->SetAnchors(c.anchorMin, c.anchorMax);
        twin->SetPivot(c.pivot);
        twin->SetOffsetMin(omin);
        twin->SetOffsetMax(omax);
        EXPECT_EQ(twin->CanvasRect(), c.expectCanvas) << c.name << " through offsets";
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeAndScale) {
    RectTransform* parent = Rect(canvasObj, "Parent", {0, 0}, {400, 200});
    RectTransform* child = Rect(parent->gameObject(), "Child", {}, {});
    child->StretchToParent();
    child->SetOffsetMin({10, 10});
    EXPECT_EQ(child->size(), (Vec2{390, 190}));

    // The offset is kept while the parent grows: 600 - 10 = 590 wide, with the left edge at -300 +
    // 10 = -290.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(child->size(), (Vec2{590, 290}));
    EXPECT_EQ(child->CanvasRect(), (engine::Rect{-290, -140, 590, 290}));

    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(child->CanvasRect(), (engine::Rect{-145, -70, 295, 145}));
    // Window y is measured from the top, so the upper edge at canvas y -70 + 145 = 75 becomes 960
    // - 75.
    EXPECT_EQ(child->ScreenRect(), (engine::Rect{540 - 145, 960 - 75, 295, 145}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    // Tweens move localPosition; the rectangle must keep that move.
    RectTransform* rt = Rect(canvasObj, "Content", {0, 100}, {100, 100});
    EXPECT_EQ(rt->transform().localPosition(), (Vec3{0, 100, 0}));
    rt->transform().SetLocalPosition({0, 250, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{0, 250}));
    EXPECT_EQ(rt->CanvasRect().y, 200);
    rt->SetAnchoredPosition({0, -50});
    EXPECT_EQ(rt->transform().localPosition().y, -50);
}

TEST_F(RectTransformTest, ScreenToLocalInvertsThePlacement) {
    RectTransform* rt = Rect(canvasObj, "Box", {100, 200}, {50, 50});
    rt->transform().SetLocalScale({2, 2, 1});
    Vec2 local;
    // The point is (10, -20) from the pivot; dividing by the scale of 2 gives (5, -10).
    ASSERT_TRUE(rt->ScreenToLocal(Screen({110, 180}), local));
    EXPECT_FLOAT_EQ(local.x, 5);
    EXPECT_FLOAT_EQ(local.y, -10);

    // A rectangle under no canvas has no screen mapping: the conversion reports false and the
    // screen rectangle stays empty.
    GameObject* loose = world.CreateObject("Loose");
    auto* free = loose->AddComponent<RectTransform>();
    EXPECT_FALSE(free->ScreenToLocal({0, 0}, local));
    EXPECT_EQ(free->ScreenRect(), (engine::Rect{}));
}

}  // namespace
}  // namespace engine::test
