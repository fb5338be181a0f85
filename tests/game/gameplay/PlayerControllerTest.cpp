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

TEST_F(PlayerControllerTest, JumpInTheAirIsIgnoredAndSilent) {
    body->transform().SetPosition({0, 5, 0});
    Step();
    ASSERT_FALSE(player->isGround());
    player->OnInputJump();
    EXPECT_FALSE(player->jumpPending());
    EXPECT_TRUE(EffectPlays().empty());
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
