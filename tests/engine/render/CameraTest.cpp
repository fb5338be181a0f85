/*
 * Checks how a camera's view is fitted into a window, how points map between screen and world, and
 * which camera counts as the main one. Letterbox is tested as plain arithmetic, then through
 * RenderSystem, which passes the fitted viewport on to the cameras. The mapping tests set the
 * viewport by hand first, because both conversions depend on it as well as on the camera's
 * position and size.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// The view is 9:16. At 1920x1080 the height limits it: the width is 1080 * 9 / 16 = 607.5 and each
// side bar (1920 - 607.5) / 2 = 656.25. An empty window must give zeros, as a NaN from a division
// by zero would fail the comparison.
TEST(CameraLetterbox, KeepsTheReferenceAspectWithBarsOutside) {
    struct Case {
        float w, h;
        PixelRect expected;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},          // the reference itself
        {540, 960, {0, 0, 540, 960}},              // same aspect, smaller
        {1920, 1080, {656.25f, 0, 607.5f, 1080}},  // landscape: bars left and right
        {1080, 2340, {0, 210, 1080, 1920}},        // taller phone: bars above and below
        {0, 0, {0, 0, 0, 0}},                      // minimised window
    };
    for (const Case& c : cases) {
        PixelRect r = Camera::Letterbox(c.w, c.h);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.w << "x" << c.h;
    }
}

class CameraPoints : public ::testing::Test {
  protected:
    CameraPoints() {
        GameObject* o = world.CreateObject("Camera");
        o->transform().SetPosition({3, -2, -10});
        cam = o->AddComponent<Camera>();
        cam->orthographicSize = 5;  // 10 units over the viewport's height
    }
    World world;
    Camera* cam;
};

TEST_F(CameraPoints, ScreenAndWorldMapBothWaysThroughTheViewport) {
    struct Case {
        const char* what;
        PixelRect viewport;
        Vec2 screen, world;
    } cases[] = {
        {"centre", {0, 0, 1080, 1920}, {540, 960}, {3, -2}},
        {"top-left corner", {0, 0, 1080, 1920}, {0, 0}, {3 - 2.8125f, 3}},
        {"bottom-right corner", {0, 0, 1080, 1920}, {1080, 1920}, {3 + 2.8125f, -7}},
        {"bars left and right", {656.25f, 0, 607.5f, 1080}, {656.25f, 0}, {3 - 2.8125f, 3}},
        {"bars above and below", {0, 210, 1080, 1920}, {540, 210 + 960}, {3, -2}},
        {"a point in the top bar lies above the view", {0, 210, 1080, 1920}, {540, 18}, {3, 3 + 1}},
    };
    for (const Case& c : cases) {
        cam->SetViewport(c.viewport);
        Vec2 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.what;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.what;
        Vec2 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2) << c.what;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2) << c.what;
    }
}

TEST_F(CameraPoints, RenderSystemHandsCamerasTheLetterboxedViewport) {
    auto& rs = world.System<RenderSystem>();
    rs.SetScreenSize(1000, 1000);  // square window: bars at the sides
    // Whole pixels here, unlike Letterbox itself: the exact fit spans 218.75 to 781.25, and edges
    // at 219 and 781 leave a width of 562.
    EXPECT_EQ(cam->viewport(), (PixelRect{219, 0, 562, 1000}));
    // A camera enabled later gets the same viewport.
    Camera* late = world.CreateObject("Late")->AddComponent<Camera>();
    EXPECT_EQ(late->viewport(), cam->viewport());
    EXPECT_EQ(rs.ScreenToViewport({219, 10}), (Vec2{0, 10}));
    // The middle of the window is still the middle of the rounded viewport, 219 + 562 / 2 = 500,
    // so it maps to the camera's own position.
    Vec2 centre = cam->ScreenToWorldPoint({500, 500});
    EXPECT_NEAR(centre.x, 3, 1e-4);
    EXPECT_NEAR(centre.y, -2, 1e-4);
}

TEST(CameraMain, PrefersTheEnabledMainCameraElseTheFirst) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    Camera* first = world.CreateObject("First")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), first);
    GameObject* tagged = world.CreateObject("Main");
    tagged->SetTag("MainCamera");
    Camera* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), first);
    // The component stays enabled here, but a camera on an inactive object does not count, so none
    // is left.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

// The tag is read when asked, and of two main cameras the scene's first wins,
// not the one enabled first.
TEST(CameraMain, OfSeveralMainCamerasTheScenesFirstWins) {
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    Camera* ca = a->AddComponent<Camera>();
    ca->SetEnabled(false);
    Camera* cb = b->AddComponent<Camera>();
    // With a's camera disabled, b's is the fallback even though it has no tag yet.
    EXPECT_EQ(Camera::Main(world), cb);
    b->SetTag("MainCamera");
    a->SetTag("MainCamera");
    ca->SetEnabled(true);  // listed after b's
    EXPECT_EQ(Camera::Main(world), ca);
    a->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(world), cb);
}

}  // namespace
