/*
 * Checks how a canvas laid out for 1080 by 1920 is fitted to windows of other sizes, to an offset
 * viewport and to a safe area. Each test changes the screen settings, calls UpdateLayout, and only
 * then reads scale, rectangles or hits, since those follow from the layout pass.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeArea.h"

namespace engine::test {
namespace {

class CanvasScalerTest : public UiFixture {};

TEST_F(CanvasScalerTest, OneLayoutFitsEveryWindow) {
    // Match 0 takes the width ratio, match 1 the height ratio, and 0.5 their geometric mean: for
    // 2160 by 1920 the ratios are 2 and 1, giving the square root of 2. The canvas size is the
    // window divided by the scale, as in 1080 / 0.5625 = 1920.
    struct Case {
        Vec2 window;
        float match;
        float scale;
        Vec2 canvasSize;
    } cases[] = {
        {{1080, 1920}, 0, 1, {1080, 1920}},
        {{540, 960}, 0, 0.5f, {1080, 1920}},
        {{540, 960}, 1, 0.5f, {1080, 1920}},
        {{1080, 1080}, 0, 1, {1080, 1080}},        // follows the width: shorter canvas
        {{1080, 1080}, 1, 0.5625f, {1920, 1920}},  // follows the height: wider canvas
        {{2160, 1920}, 0.5f, std::sqrt(2.0f), {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
    };
    auto* scaler = canvasObj->GetComponent<CanvasScaler>();
    for (auto& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        ui().SetScreenSize(c.window);
        ui().UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.window.x << "x" << c.window.y;
        Vec2 size = canvas->rectTransform().size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.01f);
    }
}

TEST_F(CanvasScalerTest, CornersLandOnTheWindowAndTheLetterboxOffsetCounts) {
    Image* corner = Box(canvasObj, "TopRight", {}, {100, 100});
    auto* rt = corner->gameObject()->GetComponent<RectTransform>();
    // Anchors and pivot share the top-right corner, so the box stays pinned there at any canvas
    // size.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});

    ui().SetScreenSize({540, 960});
    ui().UpdateLayout();
    // At scale 0.5 the box is 50 pixels wide, so it starts at 540 - 50 = 490. Screen y runs down
    // from the top.
    EXPECT_EQ(rt->ScreenRect(), (engine::Rect{490, 0, 50, 50}));
    EXPECT_EQ(HitAt({520, 20}), corner->gameObject());

    // A window wider than the UI: the host centres the UI between bars.
    ui().SetViewport({100, 0, 540, 960});
    ui().UpdateLayout();
    EXPECT_EQ(rt->ScreenRect(), (engine::Rect{590, 0, 50, 50}));
    EXPECT_EQ(HitAt({620, 20}), corner->gameObject());
    EXPECT_EQ(HitAt({520, 20}), nullptr);
}

TEST_F(CanvasScalerTest, SafeAreaInsetsItsRectangle) {
    RectTransform* area = Rect(canvasObj, "Safe", {}, {});
    area->gameObject()->AddComponent<SafeArea>();
    ui().UpdateLayout();
    EXPECT_EQ(area->CanvasRect(), (engine::Rect{-540, -960, 1080, 1920}));  // desktop: all of it

    ui().SetSafeArea({0, 100, 1080, 1720});  // a notch on top, a bar below
    ui().UpdateLayout();
    // Canvas y runs up from the centre: 1920 - 100 - 1720 leaves 100 at the bottom, so the lower
    // edge is -960 + 100 = -860.
    EXPECT_EQ(area->CanvasRect(), (engine::Rect{-540, -860, 1080, 1720}));
    ui().ResetSafeArea();
    ui().UpdateLayout();
    EXPECT_EQ(area->size(), (Vec2{1080, 1920}));
}

}  // namespace
}  // namespace engine::test
