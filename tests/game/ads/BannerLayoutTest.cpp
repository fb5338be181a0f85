/*
 * Checks how Banner and BannerPadding change the RectTransform on their own object to leave 168
 * units for the banner. Each case lays out a rectangle, adds the component, runs one frame and
 * compares the result, then makes a later change that must survive. Objects without a rectangle
 * are covered separately.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Banner.h"
#include "game/ads/BannerPadding.h"
#include "support/LogCapture.h"

namespace {

using engine::RectTransform;
using engine::Vec2;

void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

// A 1080 x 1920 screen rectangle with one child laid out by the case; no
// AdManager and no banner loaded.
TEST(BannerLayout, RectanglesMakeRoomForTheBannerOnceBeforeTheFirstFrame) {
    struct Case {
        const char* name;
        std::function<void(RectTransform&)> layout;
        std::function<void(engine::GameObject&)> add;
        // The size is offsetMax minus offsetMin when the anchors meet. The placeholder grows from
        // 0 to 168 high about its centre, so its offsets are -84 and 84. For the stretched
        // content, the bottom offset becomes 168 and the top stays -30, giving -30 - 168 = -198;
        // the left inset of 20 becomes 0.
        Vec2 sizeDelta, offsetMin, offsetMax;
    };
    const Case cases[] = {
        {"placeholder 500 wide and 0 high",
         [](RectTransform& r) {
             r.SetSizeDelta({500, 0});
         },
         [](engine::GameObject& o) { o.AddComponent<Banner>(); },
         {500, 168},
         {-250, -84},
         {250, 84}},
        {"full-screen content with a left inset of 20",
         [](RectTransform& r) {
             r.StretchToParent();
             r.SetOffsetMin({20, 0});
             r.SetOffsetMax({0, -30});
         },
         [](engine::GameObject& o) { o.AddComponent<BannerPadding>(); },
         {0, -198},
         {0, 168},
         {0, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::GameObject* screen = world.CreateObject("Screen");
        screen->AddComponent<RectTransform>()->SetSizeDelta({1080, 1920});
        engine::GameObject* obj = world.CreateObject("Layout", screen);
        auto* rect = obj->AddComponent<RectTransform>();
        c.layout(*rect);
        // The component is added after the layout, so its first frame finds the rectangle already
        // set.
        c.add(*obj);
        world.Frame(0.02);
        ExpectVec(rect->sizeDelta(), c.sizeDelta);
        ExpectVec(rect->offsetMin(), c.offsetMin);
        ExpectVec(rect->offsetMax(), c.offsetMax);

        // Later changes stay, also across a disable and enable.
        rect->SetSizeDelta({10, 10});
        obj->SetActive(false);
        world.Frame(0.02);
        obj->SetActive(true);
        world.Frame(0.02);
        ExpectVec(rect->sizeDelta(), {10, 10});
    }
}

// One frame gives one message per component, each naming its object.
TEST(BannerLayout, ObjectWithoutARectangleIsReportedAndLeftAlone) {
    engine::World world;
    LogCapture log;
    world.CreateObject("Plain")->AddComponent<Banner>();
    world.CreateObject("Plain too")->AddComponent<BannerPadding>();
    world.Frame(0.02);
    EXPECT_EQ(log.Count("Banner on Plain: no RectTransform"), 1);
    EXPECT_EQ(log.Count("BannerPadding on Plain too: no RectTransform"), 1);
}

}  // namespace
