#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A 600 x 800 viewport in the middle of the canvas over a 4000-high content
// whose top starts at the viewport's top.
class ScrollRectTest : public UiFixture {
  protected:
    void SetUp() override {
        Image* view = Box(canvasObj, "Scroll", {}, {600, 800});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Rect(view->gameObject(), "Content", {}, {0, 4000});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
        world.Frame(kFrame);
    }
    float Y() { return content->anchoredPosition().y; }
    // Drags by `dy` canvas units upwards (positive: content moves up).
    void DragUp(float dy, int steps = 10, Vec2 from = {540, 960}) {
        driver.Drag(from, from + Vec2{0, -dy}, steps, kFrame);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) world.Frame(kFrame);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentThenInertiaGlidesOnWhilePaused) {
    world.time().SetTimeScale(0);
    DragUp(300);
    // The drag starts once past the threshold, at the first move (30 units).
    EXPECT_NEAR(Y(), 270, 0.01);
    EXPECT_GT(scroll->velocity().y, 500);

    float released = Y();
    world.Frame(kFrame);
    float after1 = Y();
    world.Frame(kFrame);
    EXPECT_GT(after1, released);
    EXPECT_GT(Y() - after1, 0);
    EXPECT_LT(Y() - after1, after1 - released);  // slowing down
    Run(8);
    EXPECT_EQ(scroll->velocity().y, 0);
    float rest = Y();
    Run(1);
    EXPECT_EQ(Y(), rest);
    EXPECT_GT(rest, 500);
}

TEST_F(ScrollRectTest, PulledPastAnEndItStretchesAndSpringsBack) {
    struct Case {
        const char* name;
        float startY, drag, restY;
    } cases[] = {
        {"top", 0, -300, 0},          // pulled down at the top
        {"bottom", 3200, 300, 3200},  // pulled up at the bottom (4000 - 800)
    };
    for (auto& c : cases) {
        content->SetAnchoredPosition({0, c.startY});
        scroll->StopMovement();
        world.Frame(kFrame);
        DragUp(c.drag);
        float pulled = Y() - c.startY;
        // Moves with the pointer, but less and less: rubber.
        EXPECT_GT(std::abs(pulled), 30) << c.name;
        EXPECT_LT(std::abs(pulled), std::abs(c.drag) - 30 - 50) << c.name;
        Run(2);
        EXPECT_NEAR(Y(), c.restY, 0.5) << c.name;
        EXPECT_EQ(scroll->velocity().y, 0) << c.name;
    }
}

TEST_F(ScrollRectTest, ADragStartingOnAButtonScrollsInsteadOfClicking) {
    Image* tile = Box(content->gameObject(), "Tile", {}, {200, 200});
    auto* trt = tile->gameObject()->GetComponent<RectTransform>();
    trt->SetAnchors({0.5f, 1}, {0.5f, 1});
    trt->SetAnchoredPosition({0, -400});  // at the viewport's centre
    auto* button = tile->gameObject()->AddComponent<Button>();
    int clicks = 0, presses = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onPress.AddListener([&] { ++presses; });
    world.Frame(kFrame);

    DragUp(200);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(Y(), 180, 0.01);

    // A tap on the gliding list stops it, and still clicks.
    EXPECT_GT(scroll->velocity().y, 0);
    world.Frame(kFrame);
    EXPECT_TRUE(driver.Click(*tile->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 3200, 0.01);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 2400, 0.01);

    std::vector<Vec2> seen;
    scroll->onValueChanged.AddListener([&](Vec2 v) { seen.push_back(v); });
    world.Frame(kFrame);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].y, 0.25f, 1e-5);
}

}  // namespace
}  // namespace engine::test
