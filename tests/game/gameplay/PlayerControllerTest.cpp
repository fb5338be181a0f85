#include "GameplayFixture.h"

namespace {

using engine::Rigidbody2D;

class PlayerControllerTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        Ground();
        player = Character();
        body = player->gameObject()->GetComponent<Rigidbody2D>();
        Step(10);  // settle on the ground
        ASSERT_TRUE(player->isGround());
    }
    PlayerController* player = nullptr;
    Rigidbody2D* body = nullptr;
};

// Far from any ground a press is silent, kept a moment, and forgotten when
// no landing comes within that moment.
TEST_F(PlayerControllerTest, JumpFarInTheAirIsSilentAndForgotten) {
    body->transform().SetPosition({0, 8, 0});
    Seconds(PlayerController::kCoyoteTime + 0.1);
    ASSERT_FALSE(player->isGround());
    player->OnInputJump();
    EXPECT_FALSE(player->jumpPending());
    EXPECT_TRUE(player->jumpKept());
    Seconds(PlayerController::kJumpBufferTime + 0.04);
    EXPECT_FALSE(player->jumpKept());
    Seconds(2);  // lands long after
    ASSERT_TRUE(player->isGround());
    EXPECT_TRUE(EffectPlays().empty());
    EXPECT_LT(body->velocity().y, 0.5f);
}

// The feet still touch the ground for a step after the jump: a second press
// then is no second jump, whether it comes one step or a few later.
TEST_F(PlayerControllerTest, PressesStepsApartMakeOneJump) {
    auto peak = [&](int gap) {
        float start = body->transform().position().y, top = start;
        player->OnInputJump();
        for (int i = 0; i < 120; ++i) {
            Step();
            if (gap > 0 && i + 1 == gap) player->OnInputJump();
            top = std::max(top, body->transform().position().y);
        }
        EXPECT_TRUE(player->isGround());
        return top - start;
    };
    float single = peak(0);
    ASSERT_GT(single, 1.0f);
    for (int gap : {1, 2, 3, 5}) {
        SCOPED_TRACE(gap);
        EXPECT_NEAR(peak(gap), single, 0.05f) << "a press " << gap << " steps after a jump";
    }
}

TEST_F(PlayerControllerTest, PressesBetweenStepsMakeOneJumpWithItsSoundAtOnce) {
    player->OnInputJump();
    player->OnInputJump();
    player->OnInputJump();
    EXPECT_EQ(EffectPlays(), (std::vector<std::string>{"Audio/jump", "Audio/jump", "Audio/jump"}));
    // The force acts for one step: speed change = force x step / mass, less gravity.
    float g = world.System<engine::PhysicsWorld>().gravity().y;
    Step();
    float dt = engine::Time::kFixedDeltaTime;
    EXPECT_NEAR(body->velocity().y, player->jumpForce * dt / body->mass() + g * dt, 0.05f);
    EXPECT_FALSE(player->jumpPending());
}

TEST_F(PlayerControllerTest, AcceptedJumpHappensEvenAfterLeavingTheGround) {
    player->OnInputJump();
    body->transform().SetPosition({0, 5, 0});  // feet off the ground before the step
    Step();
    EXPECT_GT(body->velocity().y, 5.0f);
}

TEST_F(PlayerControllerTest, AnyPositiveInputRunsAtFullSpeedAndNoInputStopsDead) {
    body->transform().SetPosition({0, 20, 0});  // in the air: no friction
    player->OnInputMove(0.3f);
    Step();
    EXPECT_FLOAT_EQ(body->velocity().x, 5);
    player->OnInputMove(-7);
    Step();
    EXPECT_FLOAT_EQ(body->velocity().x, -5);

    // In the air, releasing stops the run at once and leaves the fall alone.
    body->SetVelocity({-5, -3});
    player->OnInputMove(0);
    Step();
    EXPECT_EQ(body->velocity().x, 0);
    EXPECT_LT(body->velocity().y, -3);
}

TEST_F(PlayerControllerTest, FacesTheWayItRunsAndKeepsItWhenStill) {
    PlayerController* pc = Character(3);
    auto* sprite = pc->gameObject()->AddComponent<engine::SpriteRenderer>();
    engine::Animator* anim = AddAnimator(pc->gameObject());
    Step(5);
    pc->OnInputMove(1);
    Step();
    EXPECT_TRUE(sprite->flipX);  // the art faces left unflipped
    EXPECT_TRUE(anim->GetBool("run"));
    EXPECT_FALSE(anim->GetBool("jump"));
    pc->OnInputMove(0);
    Step();
    EXPECT_TRUE(sprite->flipX);
    EXPECT_FALSE(anim->GetBool("run"));
    pc->OnInputMove(-1);
    Step();
    EXPECT_FALSE(sprite->flipX);
    pc->transform().SetPosition({3, 8, 0});
    Step();
    EXPECT_TRUE(anim->GetBool("jump"));
}

TEST_F(PlayerControllerTest, StopFreezesWhereItStands) {
    player->OnInputMove(1);
    Step(5);
    engine::Vec3 at = body->transform().position();
    player->Stop();
    EXPECT_FALSE(player->enabled());
    player->OnInputMove(1);
    player->OnInputJump();
    EXPECT_TRUE(EffectPlays().empty());
    Step(50);
    EXPECT_NEAR(body->transform().position().x, at.x, 1e-4f);
    EXPECT_NEAR(body->transform().position().y, at.y, 1e-4f);
    EXPECT_EQ(body->velocity(), (engine::Vec2{0, 0}));
}

// A character on a short ledge with nothing below it.
class JumpFeelTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        Ground({-5, -0.5f}, {10, 1});  // its edge at x = 0
        player = Character(-3);
        body = player->gameObject()->GetComponent<Rigidbody2D>();
        Step(10);
        ASSERT_TRUE(player->isGround());
    }
    float Y() const { return body->transform().position().y; }
    // Runs right until the ground test first misses; the steps it took.
    int RunOffTheEdge() {
        player->OnInputMove(1);
        for (int i = 0; i < 200; ++i) {
            float left = body->transform().position().x - 0.5f;
            Step();
            if (!player->isGround()) {
                EXPECT_GT(left, -PlayerController::kSoleInset)
                    << "not grounded with a foot still on the ledge";
                return i;
            }
        }
        ADD_FAILURE() << "never left the ledge";
        return -1;
    }
    PlayerController* player = nullptr;
    Rigidbody2D* body = nullptr;
};

// Standing with most of the body past the edge is still standing.
TEST_F(JumpFeelTest, OnTheLedgeWhileAFootIsOnIt) {
    body->transform().SetPosition({0.35f, 0.5f, 0});  // 0.15 of it on the ledge
    Step(10);
    ASSERT_NEAR(Y(), 0.5f, 0.02f) << "it should rest on the corner";
    EXPECT_TRUE(player->isGround());
    player->OnInputJump();
    EXPECT_TRUE(player->jumpPending());
}

// Pressed within the grace time after running off the edge, the jump is
// taken (and sounds); later it is not.
TEST_F(JumpFeelTest, AJumpJustAfterTheEdgeIsTaken) {
    struct Case {
        double after;  // seconds after the ground test first missed
        bool jumps;
    };
    for (Case c : {Case{0, true}, Case{PlayerController::kCoyoteTime - 0.02, true},
                   Case{PlayerController::kCoyoteTime + 0.04, false}}) {
        SCOPED_TRACE(c.after);
        body->transform().SetPosition({-3, 0.5f, 0});
        body->SetVelocity({0, 0});
        player->OnInputMove(0);
        Step(10);
        ASSERT_TRUE(player->isGround());
        size_t sounds = EffectPlays().size();
        RunOffTheEdge();
        Seconds(c.after);
        player->OnInputJump();
        Step();
        EXPECT_EQ(body->velocity().y > 3, c.jumps);
        EXPECT_EQ(EffectPlays().size(), sounds + (c.jumps ? 1 : 0));
    }
}

// Pressed a few steps before landing, the jump waits and is taken on the
// landing, its sound then; pressed too early it is forgotten.
TEST_F(JumpFeelTest, AJumpJustBeforeLandingIsKept) {
    auto drop = [&] {
        body->transform().SetPosition({-3, 4, 0});
        body->SetVelocity({0, 0});
        Seconds(PlayerController::kCoyoteTime + 0.1);
    };
    drop();
    int fall = 0;
    while (!player->isGround() && fall < 300) Step(), ++fall;
    ASSERT_LT(fall, 300);
    Step(10);
    const int buffer = int(PlayerController::kJumpBufferTime / engine::Time::kFixedDeltaTime + 0.5);
    struct Case {
        int early;  // steps before the landing step
        bool jumps;
    };
    for (Case c : {Case{1, true}, Case{buffer, true}, Case{buffer + 3, false}}) {
        SCOPED_TRACE(c.early);
        drop();
        Step(fall - c.early);
        player->OnInputJump();
        EXPECT_FALSE(player->jumpPending());
        size_t sounds = EffectPlays().size();
        Step(c.early + 2);  // just past the landing
        float top = Y();
        for (int i = 0; i < 20; ++i) Step(), top = std::max(top, Y());
        EXPECT_EQ(top > 1.5f, c.jumps) << "highest " << top;
        EXPECT_EQ(EffectPlays().size(), sounds + (c.jumps ? 1 : 0));
        Seconds(2);
    }
}

// Every hazard tag kills the "Player"; other tags are ignored; any other
// character passes through all of them.
struct HazardCase {
    const char* hazardTag;
    const char* characterTag;
    bool dies;
};

class HazardTest : public GameplayFixture, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(HazardTest, TouchingAHazard) {
    const HazardCase& c = GetParam();
    Ground();
    PlayerController* pc = Character(0, c.characterTag);
    Hazard(c.hazardTag, {2, 0.5f});
    pc->OnInputMove(1);
    Seconds(2);
    EXPECT_EQ(pc->isDead(), c.dies);
    EXPECT_EQ(Count("FailureEvent"), c.dies ? 1 : 0);
    if (c.dies) {
        // Shapes off and a hop, then out of the level under gravity.
        for (auto* col : pc->gameObject()->GetComponents<engine::Collider2D>())
            EXPECT_FALSE(col->enabled());
        EXPECT_FALSE(pc->enabled());
        EXPECT_LT(pc->transform().position().y, 0);
    } else {
        EXPECT_GT(pc->transform().position().x, 3);  // ran on through
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, HazardTest,
                         ::testing::Values(HazardCase{"Dead", "Player", true},
                                           HazardCase{"Water", "Player", true},
                                           HazardCase{"Prick", "Player", true},
                                           HazardCase{"PrickCloud", "Player", true},
                                           HazardCase{"Untagged", "Player", false},
                                           HazardCase{"Dead", "OtherPlayer", false},
                                           HazardCase{"Water", "Untagged", false}));

TEST_F(PlayerControllerTest, ADeathSendsOneFailureEventAndOneFailureTwoSecondsLater) {
    Hazard("Dead", {1.5f, 0.5f});
    Hazard("Prick", {1.5f, 0.5f});
    player->OnInputMove(1);
    for (int i = 0; i < 50 && !player->isDead(); ++i) Step();
    ASSERT_TRUE(player->isDead());
    Step(5);
    player->OnDead();
    EXPECT_EQ(Count("FailureEvent"), 1);
    EXPECT_EQ(EffectPlays(), std::vector<std::string>{"Audio/dead"});
    Seconds(1.8);
    EXPECT_EQ(Count("Failure"), 0);
    Seconds(0.5);
    EXPECT_EQ(Count("Failure"), 1);
    EXPECT_EQ(Count("FailureEvent"), 1);
}

}  // namespace
