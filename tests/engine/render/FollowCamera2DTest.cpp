#include <gtest/gtest.h>

#include "engine/render/FollowCamera2D.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// A 1080x1920 viewport at orthographic size 5 shows 5.625 x 10 units.
constexpr float kHalfW = 2.8125f, kHalfH = 5;
constexpr double kDt = 1.0 / 64;

class FollowCamera : public ::testing::Test {
  protected:
    FollowCamera() {
        cam = world.CreateObject("Camera")->AddComponent<Camera>();
        cam->transform().SetPosition({0, 0, -10});
        target = world.CreateObject("Target");
        follow = world.CreateObject("Follow")->AddComponent<FollowCamera2D>();
        follow->SetCamera(cam);
        follow->Follow(&target->transform());
        follow->damping = {0, 0};
    }
    Vec2 CameraAt() const { return cam->transform().position().xy(); }
    void Seconds(double s) {
        for (double t = 0; t < s - 1e-9; t += kDt) world.Frame(kDt);
    }

    World world;
    Camera* cam;
    GameObject* target;
    FollowCamera2D* follow;
};

std::vector<Vec2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

TEST_F(FollowCamera, KeepsTheWholeViewInsideThePolygon) {
    struct Case {
        const char* what;
        std::vector<Vec2> polygon;
        Vec2 target, expected;
    } cases[] = {
        {"free inside", Box(-10, -10, 10, 10), {1, 2}, {1, 2}},
        {"stopped at the right edge", Box(-10, -10, 10, 10), {9, 0}, {10 - kHalfW, 0}},
        {"stopped in a corner", Box(-10, -10, 10, 10), {-50, 50}, {-10 + kHalfW, 10 - kHalfH}},
        {"clockwise winding works the same",
         {{-10, -10}, {-10, 10}, {10, 10}, {10, -10}},
         {9, 0},
         {10 - kHalfW, 0}},
        // x >= 2.8125, y >= 5 and x + y <= 20 - 7.8125: the nearest such point.
        {"slanted edge", {{0, 0}, {20, 0}, {0, 20}}, {10, 10}, {6.09375f, 6.09375f}},
        {"view larger than the polygon is centred", Box(-1, -1, 1, 1), {5, 5}, {0, 0}},
        {"too narrow only: centred in x, free in y", Box(-2, -20, 2, 20), {3, 18}, {0, 15}},
    };
    for (const Case& c : cases) {
        follow->SetBoundingShape2D(c.polygon);
        target->transform().SetPosition(Vec3(c.target));
        follow->SnapToTarget();
        world.Frame(kDt);
        EXPECT_NEAR(CameraAt().x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(CameraAt().y, c.expected.y, 1e-3) << c.what;
        EXPECT_EQ(cam->transform().position().z, -10) << c.what;
    }
}

TEST_F(FollowCamera, ConcavePolygonIsConfinedByItsHullWithOneWarning) {
    LogCapture log;
    // An L: its hull is the triangle-cut square below.
    follow->SetBoundingShape2D({{0, 0}, {20, 0}, {20, 4}, {4, 4}, {4, 20}, {0, 20}});
    target->transform().SetPosition({30, 30, 0});
    world.Frame(kDt);
    world.Frame(kDt);
    EXPECT_EQ(log.Count("concave"), 1);
    const auto& hull = follow->confiner().points();
    EXPECT_EQ(hull.size(), 5u);
}

TEST_F(FollowCamera, BoundsFollowTheirFrameAndTheLens) {
    GameObject* frame = world.CreateObject("Confiner");
    follow->SetBoundingShape2D(Box(-10, -10, 10, 10), &frame->transform());
    target->transform().SetPosition({0, -50, 0});
    world.Frame(kDt);
    EXPECT_NEAR(CameraAt().y, -10 + kHalfH, 1e-4);
    // Moving the confiner's object (as the banner strip does) moves the bounds.
    frame->transform().SetPosition({0, -1.5f, 1});
    world.Frame(kDt);
    EXPECT_NEAR(CameraAt().y, -11.5f + kHalfH, 1e-4);
    // A bigger lens shows more, so the centre stays further from the edge.
    follow->SetLensOrthographicSize(7);
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7);
    EXPECT_NEAR(CameraAt().y, -11.5f + 7, 1e-4);
    // The level goes: its polygon no longer holds the camera.
    world.Destroy(frame);
    world.Frame(kDt);
    world.Frame(kDt);
    EXPECT_NEAR(CameraAt().y, -50, 1e-4);
}

TEST_F(FollowCamera, DampingClosesTheGapOverItsTimeWhateverTheFrameRate) {
    follow->damping = {1, 0.5f};
    world.Frame(kDt);  // the first update jumps to the target
    EXPECT_EQ(CameraAt(), (Vec2{0, 0}));
    target->transform().SetPosition({10, 10, 0});
    world.Frame(kDt);
    EXPECT_GT(CameraAt().x, 0);
    EXPECT_LT(CameraAt().x, 1);
    Seconds(1 - kDt);
    // After "damping" seconds 1% of the gap is left; y, with half the damping, is closer still.
    EXPECT_NEAR(CameraAt().x, 9.9f, 1e-2);
    EXPECT_NEAR(CameraAt().y, 9.999f, 1e-2);

    // Twice the frame length gives the same path.
    World other;
    Camera* c2 = other.CreateObject("Camera")->AddComponent<Camera>();
    GameObject* t2 = other.CreateObject("Target");
    auto* f2 = other.CreateObject("Follow")->AddComponent<FollowCamera2D>();
    f2->SetCamera(c2);
    f2->Follow(&t2->transform());
    f2->damping = {1, 0.5f};
    other.Frame(2 * kDt);
    t2->transform().SetPosition({10, 10, 0});
    for (int i = 0; i < 32; ++i) other.Frame(2 * kDt);
    EXPECT_NEAR(c2->transform().position().x, CameraAt().x, 1e-3);
}

TEST_F(FollowCamera, StandsStillWhileTheGameIsPausedAndSnapsToANewTarget) {
    follow->damping = {1, 1};
    world.Frame(kDt);
    target->transform().SetPosition({10, 0, 0});
    world.time().SetTimeScale(0);
    Seconds(0.5);
    EXPECT_EQ(CameraAt(), (Vec2{0, 0}));
    world.time().SetTimeScale(1);
    GameObject* other = world.CreateObject("Other");
    other->transform().SetPosition({-4, 3, 0});
    follow->Follow(&other->transform());
    world.Frame(kDt);
    EXPECT_EQ(CameraAt(), (Vec2{-4, 3}));
}

TEST_F(FollowCamera, LooksAheadOfARunningTargetWithinItsCap) {
    follow->lookAheadTime = 0.4f;
    follow->lookAheadSmoothing = 0.2f;
    follow->lookAheadMax = 2;
    world.Frame(kDt);
    // Running right at 4 units/s: after the lead has eased in the view is
    // 1.6 units ahead; stopping eases it back onto the target.
    auto run = [&](float speed, double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kDt) {
            target->transform().SetPosition(target->transform().position() +
                                            Vec3{float(speed * kDt), 0, 0});
            world.Frame(kDt);
        }
    };
    run(4, 1);
    float x = target->transform().position().x;
    EXPECT_NEAR(CameraAt().x - x, 1.6f, 1e-2);
    EXPECT_NEAR(CameraAt().y, 0, 1e-4) << "only sideways";
    run(-4, 1);
    EXPECT_NEAR(CameraAt().x - target->transform().position().x, -1.6f, 1e-2);
    run(0, 1);
    EXPECT_NEAR(CameraAt().x, target->transform().position().x, 1e-2);

    // A teleport is one huge step: the lead stays within its cap.
    target->transform().SetPosition({100, 0, 0});
    world.Frame(kDt);
    Seconds(1);
    EXPECT_NEAR(CameraAt().x, 100, 1e-2) << "and eases back once the target stands";
    target->transform().SetPosition({200, 0, 0});
    world.Frame(kDt);
    EXPECT_LE(CameraAt().x - 200, 2 + 1e-3f);
}

}  // namespace

namespace {

// A hop within the rise zone leaves the view where it is; a climb past it is
// followed; standing on a higher ledge, or dropping below the centre, brings
// the view back onto the target.
TEST_F(FollowCamera, RiseZoneHoldsTheViewThroughAHopButNotOnALedge) {
    follow->riseZone = 2;
    follow->settleTime = 0.1f;
    world.Frame(kDt);  // snapped onto the target at 0
    struct Step {
        const char* what;
        float y;         // the target, moving there over a frame, then held
        double seconds;  // how long it is held there
        float camera;
    } steps[] = {
        {"rising within the zone", 1.5f, 0, 0},
        {"rising past it", 3, 0, 1},
        {"back down below the centre", -1, 0, -1},
        {"standing on a ledge", 1.5f, 0.2, 1.5f},
    };
    for (const Step& s : steps) {
        target->transform().SetPosition({0, s.y, 0});
        world.Frame(kDt);
        Seconds(s.seconds);
        EXPECT_NEAR(CameraAt().y, s.camera, 1e-3) << s.what;
    }
}

}  // namespace

namespace {

// The polygon stops the view at the level's edge, but a target running past
// it stays in view when keepInView asks for it.
TEST_F(FollowCamera, KeepInViewLetsTheViewPastTheEdgeForItsTarget) {
    follow->SetBoundingShape2D(Box(0, -10, 20, 10));
    struct Case {
        const char* what;
        float keep, target, camera;
    } cases[] = {
        {"inside the polygon", 1, 5, 5},
        {"near the edge, the polygon holds", 1, 1, kHalfW},
        {"past the edge, without keepInView", 0, -3, kHalfW},
        {"past the edge, kept in view", 1, -3, -3 + kHalfW - 1},
        {"past the right edge, kept in view", 1, 24, 24 - kHalfW + 1},
    };
    for (const Case& c : cases) {
        follow->keepInView = c.keep;
        target->transform().SetPosition({c.target, 0, 0});
        follow->SnapToTarget();
        world.Frame(kDt);
        EXPECT_NEAR(CameraAt().x, c.camera, 1e-3) << c.what;
    }
}

}  // namespace
