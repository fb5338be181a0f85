// Bodies move in fixed steps of 0.02 s but are drawn between their last two
// steps, so a constant run moves the same distance every displayed frame at
// any display rate, and the follow camera moves with what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "RenderFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FollowCamera2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Draws nothing; notes the screen x at which it would be drawn each frame.
class ScreenProbe : public Renderer2D {
  public:
    // Never culled: it is watched off screen too.
    Rect bounds() const override { return {-1e6f, -1e6f, 2e6f, 2e6f}; }
    void Draw(const RenderView& view) override {
        xs.push_back(view.ToPixel(transform().position().xy()).x);
    }
    std::vector<float> xs;
};

// How much the on-screen step of consecutive frames varies, in pixels.
struct Spread {
    float mean = 0, lo = 0, hi = 0;
    float width() const { return hi - lo; }
};

Spread StepSpread(const std::vector<float>& xs) {
    Spread s;
    std::vector<float> steps;
    for (size_t i = 1; i < xs.size(); ++i) steps.push_back(xs[i] - xs[i - 1]);
    if (steps.empty()) return s;
    auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    s.lo = *lo;
    s.hi = *hi;
    for (float v : steps) s.mean += v / float(steps.size());
    return s;
}

class DrawnPoses : public RenderFixture {
  protected:
    DrawnPoses() : target(108, 192) {
        world.System<PhysicsWorld>().SetGravity({0, 0});
        GameObject* c = world.CreateObject("Camera");
        c->SetTag("MainCamera");
        c->transform().SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
        cam->orthographicSize = 0.96f;  // 100 pixels per unit
        rs = &world.System<RenderSystem>();
        rs->AttachRenderer(target.renderer);

        runner = world.CreateObject("Runner");
        runner->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
        body = runner->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        drawnRunner = runner->AddComponent<ScreenProbe>();
        drawnPost = world.CreateObject("Post")->AddComponent<ScreenProbe>();
    }
    ~DrawnPoses() override { rs->DetachRenderer(); }

    // Frames at hz with the runner at constant speed (after a few to get it
    // going); where the physics left it each frame, as the screen x it was
    // drawn at before (the camera, when following, on that same pose).
    void Run(double hz, int frames, bool followed = false) {
        body->SetVelocity({1.5f, 0});
        for (int i = 0; i < frames + kWarmUp; ++i) {
            world.Frame(1.0 / hz);
            rs->Render();
            float x = runner->transform().position().x * PixelsPerUnit();
            stepped.push_back(followed ? 54 - x : 54 + x);
        }
    }
    float PixelsPerUnit() const { return 192 / (2 * cam->orthographicSize); }
    static std::vector<float> Settled(const std::vector<float>& xs) {
        return {xs.begin() + std::min<size_t>(kWarmUp, xs.size()), xs.end()};
    }
    static constexpr int kWarmUp = 5;

    SoftwareTarget target;
    World world;
    Camera* cam = nullptr;
    RenderSystem* rs = nullptr;
    GameObject* runner = nullptr;
    Rigidbody2D* body = nullptr;
    ScreenProbe* drawnRunner = nullptr;
    ScreenProbe* drawnPost = nullptr;
    std::vector<float> stepped;
};

struct RateCase {
    double hz;
    bool followed;  // the camera follows the runner: the scenery moves instead
};

class DrawnPoseRates : public DrawnPoses, public ::testing::WithParamInterface<RateCase> {};

TEST_P(DrawnPoseRates, AConstantRunMovesTheSameDistanceEveryFrame) {
    const RateCase c = GetParam();
    FollowCamera2D* follow = nullptr;
    if (c.followed) {
        follow = world.CreateObject("Follow")->AddComponent<FollowCamera2D>();
        follow->damping = {0, 0};
        follow->SetLensOrthographicSize(cam->orthographicSize);
        follow->Follow(&runner->transform());
    }
    Run(c.hz, 200, c.followed);
    std::vector<float> drawn = Settled(c.followed ? drawnPost->xs : drawnRunner->xs);
    ASSERT_EQ(drawn.size(), 200u);
    std::vector<float> before = Settled(stepped);
    Spread was = StepSpread(before), now = StepSpread(drawn);
    std::printf("%.0f Hz%s: on-screen step %.2f px; spread stepped %.2f px, drawn %.3f px\n", c.hz,
                c.followed ? " (camera following)" : "", now.mean, was.width(), now.width());
    const float expected = float(1.5 * PixelsPerUnit() / c.hz) * (c.followed ? -1 : 1);
    EXPECT_NEAR(now.mean, expected, 0.01f);
    EXPECT_GT(was.width(), std::abs(expected) * 0.5f) << "the stepped pose should judder";
    EXPECT_LT(now.width(), 0.02f) << "drawn steps differ from frame to frame";
}

INSTANTIATE_TEST_SUITE_P(Rates, DrawnPoseRates,
                         ::testing::Values(RateCase{60, false}, RateCase{144, false},
                                           RateCase{60, true}, RateCase{144, true}));

// A body put somewhere by a teleport is drawn there at once and runs on from
// there: never drawn on the way between.
TEST_F(DrawnPoses, ATeleportIsNotSmeared) {
    Run(60, 30);
    float from = drawnRunner->xs.back();
    const size_t first = drawnRunner->xs.size();  // the first frame after it
    runner->transform().SetPosition({-0.4f, 0, 0});
    Run(60, 3);
    const float at = 54 - 0.4f * 100;  // the camera stays at 0
    const auto& xs = drawnRunner->xs;
    // Drawn at its new place, or a frame's run past it; not on the way.
    EXPECT_GE(xs[first], at - 0.01f) << "drawn between " << from << " and " << at;
    EXPECT_LE(xs[first], at + 3.0f) << "drawn between " << from << " and " << at;
    EXPECT_GT(xs[first + 1], xs[first]);
    EXPECT_LT(xs[first + 1] - xs[first], 3.0f);
    // Drawing leaves nothing moved behind it.
    EXPECT_NEAR(runner->transform().position().x * 100 + 54, stepped.back(), 0.001f);
}

}  // namespace
