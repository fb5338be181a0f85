/*
 * Checks how a Rigidbody2D moves and how it stays in agreement with its object's transform.
 * Control runs both ways: a step writes the simulated position and rotation to the transform, and
 * a transform moved by the test is taken over by the body at the next step. Other tests switch the
 * body type, simulation, activity or sleep in mid-run and check that speed and mass survive.
 * Expected values follow from the fixed time step, with 50 steps making one second.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using RigidbodyMotion = PhysicsTest;
constexpr float kDt = Time::kFixedDeltaTime;

struct ForceCase {
    const char* name;
    ForceMode2D mode;
    float mass;
    Vec2 force;
    Vec2 firstStep;  // speed change over the step after AddForce
};

class AddForce : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// Gravity is off, so the speed after the first step comes from the force alone. Checking again
// three steps later shows that the force was used up and not applied anew.
TEST_P(AddForce, ChangesSpeedOnceByTheStepsShare) {
    const ForceCase& c = GetParam();
    GameObject* o = Dynamic("Body", {0, 0}, {1, 1});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(c.mass);
    EXPECT_FLOAT_EQ(rb->mass(), c.mass);
    rb->AddForce(c.force, c.mode);
    Step();
    EXPECT_NEAR(rb->velocity().x, c.firstStep.x, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, c.firstStep.y, 1e-5f);
    Step(3);  // nothing left over for later steps
    EXPECT_NEAR(rb->velocity().x, c.firstStep.x, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, c.firstStep.y, 1e-5f);
}

// A force acts for one step and is divided by the mass: 100 on a mass of 4 gives 100 * kDt / 4. An
// impulse skips the time factor, so (3, -1) on a mass of 2 gives (1.5, -0.5) directly.
INSTANTIATE_TEST_SUITE_P(
    Physics, AddForce,
    ::testing::Values(ForceCase{"JumpForce", ForceMode2D::Force, 1.0f, {0, 500}, {0, 500 * kDt}},
                      ForceCase{
                          "HeavyBody", ForceMode2D::Force, 4.0f, {100, 0}, {100 * kDt / 4, 0}},
                      ForceCase{"Impulse", ForceMode2D::Impulse, 2.0f, {3, -1}, {1.5f, -0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyMotion, JumpForceWithGravityAddsToTheFallOfOneStep) {
    auto* rb = Dynamic("Body", {0, 0}, {1, 1})->GetComponent<Rigidbody2D>();
    rb->SetMass(2);
    rb->AddForce({0, 400});
    Step();
    // The mass divides the force but not gravity, since falling speed doesn't depend on mass.
    EXPECT_NEAR(rb->velocity().y, 400 * kDt / 2 - 9.81f * kDt, 1e-4f);
}

TEST_F(RigidbodyMotion, AutoMassComesFromDensityAndArea) {
    GameObject* o = Dynamic("Body", {0, 0}, {2, 1});
    auto* rb = o->GetComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);  // the default mass, whatever the size
    o->GetComponent<Collider2D>()->SetDensity(3);
    rb->SetUseAutoMass(true);
    // Density 3 times the 2 by 1 area gives 6.
    EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f);
}

TEST_F(RigidbodyMotion, SimulatedBodyWritesItsTransformAndKeepsZ) {
    GameObject* o = Dynamic("Body", {1, 5}, {1, 1});
    // The simulation is two-dimensional, so writing the body's position back must leave this z
    // alone.
    o->transform().SetPosition({1, 5, 7});
    Step(10);
    Vec3 p = o->transform().position();
    EXPECT_LT(p.y, 4.9f);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 7.0f);
    EXPECT_FLOAT_EQ(p.y, o->GetComponent<Rigidbody2D>()->position().y);
}

TEST_F(RigidbodyMotion, SpinningBodyWritesItsRotationUnlessFrozen) {
    GameObject* spinning = Dynamic("Spinning", {0, 0}, {1, 1});
    GameObject* frozen = Dynamic("Frozen", {5, 0}, {1, 1});
    for (GameObject* o : {spinning, frozen}) {
        auto* rb = o->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        // Without drag the spin stays at 90 degrees per second, which makes 90 degrees after the
        // fifty steps.
        rb->SetAngularDrag(0);
        rb->SetAngularVelocity(90);
    }
    // Set after the spin was given, so freezing must also stop a rotation already under way.
    frozen->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
    Step(50);  // one second
    EXPECT_NEAR(spinning->transform().rotation(), 90.0f, 0.5f);
    EXPECT_FLOAT_EQ(frozen->transform().rotation(), 0.0f);
}

TEST_F(RigidbodyMotion, TeleportByTransformMovesTheBodyAndKeepsItsVelocity) {
    GameObject* o = Dynamic("Body", {0, 0}, {1, 1});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({3, 0});
    Step(5);
    o->transform().SetPosition({10, 5, 0});
    Step();
    // The body takes over the new place first and then moves for one step at its old speed, hence
    // 3 * kDt beyond 10.
    EXPECT_NEAR(rb->position().x, 10 + 3 * kDt, 1e-4f);
    EXPECT_NEAR(rb->position().y, 5, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-5f);
    EXPECT_NEAR(o->transform().position().x, 10 + 3 * kDt, 1e-4f);
}

TEST_F(RigidbodyMotion, MovedParentCarriesTheBodyAlong) {
    GameObject* parent = world.CreateObject("Parent");
    GameObject* o = Dynamic("Body", {0, 0}, {1, 1});
    o->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    o->SetParent(parent);
    // Only the parent is moved; the body must notice that its world position changed as a result.
    parent->transform().SetPosition({4, 0, 0});
    Step();
    EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->position().x, 4, 1e-4f);
}

TEST_F(RigidbodyMotion, StaticBlockMadeDynamicFalls) {
    GameObject* o = Dynamic("Block", {0, 3}, {1, 1});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Static);
    Step(10);
    EXPECT_FLOAT_EQ(o->transform().position().y, 3.0f);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    // Being static for a while must not lose the mass the body has when it is dynamic.
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    Step(10);
    EXPECT_LT(o->transform().position().y, 2.9f);
}

TEST_F(RigidbodyMotion, KinematicBodyIgnoresGravityAndPushesDynamicOnes) {
    GameObject* platform = Dynamic("Platform", {0, 0}, {4, 0.5f});
    auto* rb = platform->GetComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* box = Dynamic("Box", {0, 0.8f}, {1, 1});
    Step(20);
    EXPECT_FLOAT_EQ(platform->transform().position().y, 0.0f);
    rb->SetVelocity({0, 1});
    Step(50);
    EXPECT_NEAR(platform->transform().position().y, 1.0f, 1e-3f);
    // The platform's top ends at 1.25, so a box riding on it has its centre near 1.75. The bound
    // leaves room for a small lag.
    EXPECT_GT(box->transform().position().y, 1.6f);  // carried up, not passed through
}

TEST_F(RigidbodyMotion, MovePositionArrivesInOneStepAndLeavesNoSpeed) {
    GameObject* o = Dynamic("Platform", {0, 0}, {2, 0.5f});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    for (Vec2 target : {Vec2{0.5f, 0.25f}, Vec2{4, 6}}) {  // a step's sweep, then a jump
        rb->MovePosition(target);
        Step();
        EXPECT_NEAR(rb->position().x, target.x, 1e-4f);
        EXPECT_NEAR(rb->position().y, target.y, 1e-4f);
        EXPECT_NEAR(o->transform().position().y, target.y, 1e-4f);
        // The speed must be exactly zero, otherwise the body would drift on after reaching its
        // target.
        EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    }
}

TEST_F(RigidbodyMotion, NotSimulatedOrInactiveBodyStandsStillAndResumes) {
    GameObject* o = Dynamic("Body", {0, 10}, {1, 1});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetVelocity({0, -2});
    rb->SetSimulated(false);
    Step(10);
    EXPECT_FLOAT_EQ(o->transform().position().y, 10.0f);
    rb->SetSimulated(true);
    Step();
    EXPECT_LT(o->transform().position().y, 10.0f);
    // The stored -2 is back in force and one step of gravity has been added, giving about -2.2.
    EXPECT_LT(rb->velocity().y, -2.0f);  // kept its speed while out

    o->SetActive(false);
    o->transform().SetPosition({3, 3, 0});  // moved while inactive
    Step(5);
    o->SetActive(true);
    Step();
    // The body resumes from where the transform was put while inactive, not from where the
    // simulation left it.
    EXPECT_NEAR(rb->position().x, 3, 1e-4f);
    EXPECT_LT(rb->position().y, 3);
}

TEST_F(RigidbodyMotion, SleepStopsUntilWokenAndTransformChangesWake) {
    GameObject* o = Dynamic("Body", {0, 0}, {1, 1});
    auto* rb = o->GetComponent<Rigidbody2D>();
    // One step gives the body some falling speed before it is put to sleep, so the checks show
    // that sleep really holds it in place.
    Step();
    rb->Sleep();
    EXPECT_FALSE(rb->IsAwake());
    Step(10);
    EXPECT_FALSE(rb->IsAwake());
    float y = o->transform().position().y;
    EXPECT_FLOAT_EQ(rb->position().y, y);
    rb->WakeUp();
    Step();
    EXPECT_LT(o->transform().position().y, y);

    rb->Sleep();
    o->transform().SetPosition({0, 5, 0});
    Step();
    EXPECT_TRUE(rb->IsAwake());
}

TEST_F(RigidbodyMotion, ValuesSetBeforeTheBodyExistsAreUsed) {
    GameObject* o = world.CreateObject("Body");
    o->SetActive(false);
    auto* rb = o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({2, 0});
    // An inactive object has no body yet, so the component itself must hold the gravity scale and
    // velocity and apply them on activation.
    EXPECT_EQ(rb->body(), nullptr);
    o->SetActive(true);
    ASSERT_NE(rb->body(), nullptr);
    Step(50);
    EXPECT_NEAR(o->transform().position().x, 2, 1e-3f);
}

TEST_F(RigidbodyMotion, ShapesFollowTheirBodyWhateverTheOrderOfAdding) {
    // The collider first: it starts static, then the body adopts it.
    GameObject* o = world.CreateObject("Body");
    o->AddComponent<BoxCollider2D>();
    auto* rb = o->AddComponent<Rigidbody2D>();
    EXPECT_EQ(o->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    Step(10);
    EXPECT_LT(o->transform().position().y, 0);

    // Without the body the shape stays behind, static, where it was.
    world.Destroy(rb);
    // Lets the removal take effect before the resting place is recorded; the ten steps after it
    // must then change nothing.
    Step();
    Vec3 left = o->transform().position();
    Step(10);
    EXPECT_EQ(o->transform().position(), left);
    EXPECT_EQ(o->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics.OverlapPoint(left.xy()), o->GetComponent<Collider2D>());
}

TEST_F(RigidbodyMotion, ReparentedShapeMovesWithItsNewBody) {
    GameObject* body = Dynamic("Body", {0, 0}, {1, 1});
    body->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    body->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    GameObject* shape = Static("Shape", {0, 2}, {0.5f, 0.5f});
    // Keeps the shape's world position, so it starts at (0, 2) and travels with the body to (1,
    // 2). It is 0.5 wide, which leaves the old spot empty.
    shape->SetParent(body, true);
    Step(50);
    EXPECT_EQ(shape->GetComponent<Collider2D>()->attachedRigidbody(),
              body->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(shape->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NE(physics.OverlapPoint({1, 2}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({0, 2}), nullptr);
}

}  // namespace
}  // namespace engine::test
