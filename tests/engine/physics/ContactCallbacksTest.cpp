/*
 * Checks when collision and trigger callbacks are raised, on which objects, in what order and how
 * many times. The tests place shapes with the fixture's helpers, attach probes that write lines
 * such as "Box collision-enter Ground" to a shared log, step the physics and then count or order
 * those lines. Probes are attached before the first step because an enter is raised once per
 * contact and would otherwise go unrecorded. Several tests change the scene from inside a
 * callback, which must not lose or repeat an event for the side that stays.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine::test {
namespace {

using ContactCallbacks = PhysicsTest;

// Gives the first position of the line, or -1 if it is absent. As -1 is less than a real index, an
// order check with it means something only once Count has shown that the earlier line exists.
int IndexOf(const std::vector<std::string>& log, const std::string& line) {
    auto it = std::find(log.begin(), log.end(), line);
    return it == log.end() ? -1 : int(it - log.begin());
}

TEST_F(ContactCallbacks, LandingRaisesOneEnterOnEachSideAndLeavingOneExit) {
    GameObject* ground = Static("Ground", {0, 0}, {10, 1});
    GameObject* box = Dynamic("Box", {0, 2}, {1, 1});
    Probe* boxProbe = Listen(box);
    Probe* groundProbe = Listen(ground);

    Step(100);
    EXPECT_EQ(Count("Box collision-enter Ground"), 1);
    EXPECT_EQ(Count("Ground collision-enter Box"), 1);
    EXPECT_EQ(Count("Box collision-exit Ground"), 0);
    ASSERT_EQ(boxProbe->collisions.size(), 1u);
    // A collision is told from the listener's side: the plain names (collider, rigidbody) are the
    // object that was hit, and the "other" names are the listener's own.
    const Collision2D& mine = boxProbe->collisions[0];
    EXPECT_EQ(mine.collider, ground->GetComponent<Collider2D>());
    EXPECT_EQ(mine.otherCollider, box->GetComponent<Collider2D>());
    // The ground has a collider but no Rigidbody2D, so a handler has to expect null here.
    EXPECT_EQ(mine.rigidbody, nullptr);
    EXPECT_EQ(mine.otherRigidbody, box->GetComponent<Rigidbody2D>());
    EXPECT_EQ(mine.gameObject(), ground);
    EXPECT_NEAR(mine.normal.y, 1.0f, 1e-4f);   // from the ground towards the box
    EXPECT_GT(mine.relativeVelocity.y, 0.5f);  // the ground's speed minus the falling box's
    EXPECT_GE(mine.contactCount, 1);
    ASSERT_EQ(groundProbe->collisions.size(), 1u);
    // The same contact seen from the ground has its normal turned round, so that it points from
    // the box towards the ground.
    EXPECT_NEAR(groundProbe->collisions[0].normal.y, -1.0f, 1e-4f);
    EXPECT_EQ(groundProbe->collisions[0].rigidbody, box->GetComponent<Rigidbody2D>());

    // Moving the transform by hand, with no physical motion apart, must still end the contact in
    // the next step.
    box->transform().SetPosition({0, 10, 0});
    Step();
    EXPECT_EQ(Count("Box collision-exit Ground"), 1);
    EXPECT_EQ(Count("Ground collision-exit Box"), 1);
}

TEST_F(ContactCallbacks, FallingThroughAnAreaEntersThenLeavesOnBothSides) {
    Listen(Area("Area", {0, 0}, {4, 1}));
    Listen(Dynamic("Box", {0, 2}, {1, 1}));
    Step(100);
    // The area and the box must hear the same pair of events, so the two texts differ just in who
    // listens and who is named.
    for (const std::string& side :
         {std::string("Area trigger-%s Box"), std::string("Box trigger-%s Area")}) {
        std::string enter = side, exit = side;
        enter.replace(enter.find("%s"), 2, "enter");
        exit.replace(exit.find("%s"), 2, "exit");
        EXPECT_EQ(Count(enter), 1) << enter;
        EXPECT_EQ(Count(exit), 1) << exit;
        EXPECT_LT(IndexOf(log, enter), IndexOf(log, exit));
    }
}

// A character standing in an area; each way of ending the overlap must tell
// the side that stays exactly once.
struct EndCase {
    // Used as the test's name suffix by the generator at the end of the suite, so it must be
    // unique and made of characters that GoogleTest accepts.
    const char* name;
    std::function<void(GameObject* area, GameObject* player, World& w)> act;
    const char* observer;  // the line the remaining side hears
};

// Joins the physics fixture with a test parameter, so that each case starts in a fresh world with
// the same overlap.
class EndingOverlap : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingOverlap, TheOtherSideHearsOneExit) {
    GameObject* area = Area("Area", {0, 0}, {4, 4});
    GameObject* player = Dynamic("Player", {0, 0}, {1, 1});
    // Without gravity the player stays inside the area, so an exit can come from nothing but the
    // case's own action.
    player->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Listen(area);
    Listen(player);
    Step();
    ASSERT_EQ(Count("Area trigger-enter Player"), 1);
    ASSERT_EQ(Count("Player trigger-enter Area"), 1);

    GetParam().act(area, player, world);
    Step();
    EXPECT_EQ(Count(GetParam().observer), 1);
    // Further steps show that the exit is not raised again and that the overlap does not start
    // anew.
    Step(5);
    EXPECT_EQ(Count(GetParam().observer), 1);
    EXPECT_EQ(Count("Area trigger-enter Player"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, EndingOverlap,
    ::testing::Values(
        EndCase{"AreaShapeDisabled",
                [](GameObject* a, GameObject*, World&) {
                    // In this table the observer is the side the action leaves alone; the changed
                    // side's own events are not checked, since it may be gone or inactive.
                    a->GetComponent<Collider2D>()->SetEnabled(false);
                },
                "Player trigger-exit Area"},
        EndCase{"PlayerShapeDisabled",
                [](GameObject*, GameObject* p, World&) {
                    p->GetComponent<Collider2D>()->SetEnabled(false);
                },
                "Area trigger-exit Player"},
        EndCase{
            "AreaShapeDestroyed",
            [](GameObject* a, GameObject*, World& w) { w.Destroy(a->GetComponent<Collider2D>()); },
            "Player trigger-exit Area"},
        EndCase{"AreaObjectDestroyed", [](GameObject* a, GameObject*, World& w) { w.Destroy(a); },
                "Player trigger-exit Area"},
        EndCase{"PlayerObjectDestroyed", [](GameObject*, GameObject* p, World& w) { w.Destroy(p); },
                "Area trigger-exit Player"},
        EndCase{"AreaDeactivated", [](GameObject* a, GameObject*, World&) { a->SetActive(false); },
                "Player trigger-exit Area"},
        EndCase{"PlayerDeactivated",
                [](GameObject*, GameObject* p, World&) { p->SetActive(false); },
                "Area trigger-exit Player"},
        EndCase{"PlayerNotSimulated",
                [](GameObject*, GameObject* p, World&) {
                    p->GetComponent<Rigidbody2D>()->SetSimulated(false);
                },
                "Area trigger-exit Player"},
        EndCase{"PlayerBodyDisabled",
                [](GameObject*, GameObject* p, World&) {
                    p->GetComponent<Rigidbody2D>()->SetEnabled(false);
                },
                "Area trigger-exit Player"},
        EndCase{"PlayerMadeStatic",
                [](GameObject*, GameObject* p, World&) {
                    // The player neither moves nor loses its shape here: the change of body type
                    // alone has to end the overlap.
                    p->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
                },
                "Area trigger-exit Player"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactCallbacks, ReenablingInsideAnAreaEntersAgain) {
    Listen(Area("Area", {0, 0}, {4, 4}));
    GameObject* player = Dynamic("Player", {0, 0}, {1, 1});
    player->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Step();
    auto* shape = player->GetComponent<Collider2D>();
    shape->SetEnabled(false);
    Step();
    // The player has not moved, so this enter comes from the shape's return and not from motion.
    // The second half expects the same of switching the whole object off and on.
    shape->SetEnabled(true);
    Step();
    EXPECT_EQ(Count("Area trigger-enter Player"), 2);
    EXPECT_EQ(Count("Area trigger-exit Player"), 1);

    player->SetActive(false);
    Step();
    player->SetActive(true);
    Step();
    EXPECT_EQ(Count("Area trigger-enter Player"), 3);
    EXPECT_EQ(Count("Area trigger-exit Player"), 2);
}

TEST_F(ContactCallbacks, AreaThatDestroysWhatEntersHearsEachEnterAndExitOnce) {
    GameObject* area = Area("Area", {0, 0}, {6, 1});
    Probe* probe = Listen(area);
    // The object is destroyed while its contact is still being reported. It stays alive long
    // enough to get its own enter, as the checks below show, and the area still gets its exit.
    probe->onTriggerEnter = [&](Collider2D& other) { world.Destroy(other.gameObject()); };
    Listen(Dynamic("A", {-1.5f, 2}, {1, 1}));
    Listen(Dynamic("B", {1.5f, 2}, {1, 1}));
    Step(100);
    EXPECT_EQ(Count("Area trigger-enter A"), 1);
    EXPECT_EQ(Count("Area trigger-enter B"), 1);
    EXPECT_EQ(Count("Area trigger-exit A"), 1);
    EXPECT_EQ(Count("Area trigger-exit B"), 1);
    // Each still heard its own enter in the step it was doomed in.
    EXPECT_EQ(Count("A trigger-enter Area"), 1);
    EXPECT_EQ(Count("A trigger-exit Area"), 0);  // gone before it could hear
    EXPECT_EQ(world.Find("A"), nullptr);
    // The physics world must also forget the pair itself, or it would keep a record of colliders
    // that no longer exist.
    EXPECT_EQ(physics.touchingPairs(), 0u);
}

TEST_F(ContactCallbacks, ShapeDisabledByTheFirstSideEndsAfterTheSecondSideEntered) {
    GameObject* area = Area("Area", {0, 0}, {4, 4});
    Probe* probe = Listen(area);
    // The area hears the enter first and disables the player's shape at once. The player must
    // still get its enter, and both exits come after both enters, so neither side sees an exit
    // without an enter before it.
    probe->onTriggerEnter = [](Collider2D& other) { other.SetEnabled(false); };
    GameObject* player = Dynamic("Player", {0, 0}, {1, 1});
    player->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Listen(player);
    Step(3);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Area trigger-enter Player", "Player trigger-enter Area",
                                        "Area trigger-exit Player", "Player trigger-exit Area"}));
}

TEST_F(ContactCallbacks, PiecesOfOneColliderMakeOneContact) {
    // A U-shaped floor: its arms are separate convex pieces.
    GameObject* floor = world.CreateObject("Floor");
    auto* poly = floor->AddComponent<PolygonCollider2D>();
    // The outline is concave: arms from x = -3 to -1 and from 1 to 3 rise to y = 1, with a gap
    // between them whose floor is at y = 0.
    poly->SetPoints({{-3, -1}, {3, -1}, {3, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-3, 1}});
    ASSERT_GT(poly->pieces().size(), 1u);
    ASSERT_GT(poly->fixtures().size(), 1u);
    Listen(floor);
    // Five units wide, the plank reaches from x = -2.5 to 2.5 and so lies across both arms. It
    // touches two pieces at once, yet the floor must report a single enter.
    Dynamic("Plank", {0, 2}, {5, 0.5f});
    Step(100);
    EXPECT_EQ(Count("Floor collision-enter Plank"), 1);
    world.Find("Plank")->transform().SetPosition({0, 20, 0});
    Step();
    EXPECT_EQ(Count("Floor collision-exit Plank"), 1);
}

TEST_F(ContactCallbacks, BodyTypeChangeKeepsTouchingPairsQuiet) {
    GameObject* block = Dynamic("Block", {0, 0}, {3, 1});
    // The block starts as a dynamic body made static, so the later switch back acts on the same
    // component.
    block->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    Listen(block);
    GameObject* box = Dynamic("Box", {0, 1.5f}, {1, 1});
    Listen(box);
    Step(60);
    ASSERT_EQ(Count("Block collision-enter Box"), 1);
    // Clears the landing's events, so that what is logged from here on was caused by the type
    // change.
    log.clear();

    // Box2D drops a body's contacts when its type changes. The pair still touches afterwards, so
    // that must not surface as an exit followed by a new enter.
    block->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Step(20);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_LT(block->transform().position().y, -0.3f);  // it falls, the box with it
    EXPECT_LT(box->transform().position().y, 1.2f);
}

TEST_F(ContactCallbacks, ShapeOnAChildReachesTheChildAndTheBodysObject) {
    GameObject* body = world.CreateObject("Body");
    body->transform().SetPosition({0, 2, 0});
    body->AddComponent<Rigidbody2D>();
    GameObject* feet = world.CreateObject("Feet", body);
    feet->transform().SetLocalPosition({0, -0.5f, 0});
    // The shape sits on the child, which has no body of its own and so belongs to the parent's.
    // Both objects must hear the event.
    feet->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
    Listen(body);
    Listen(feet);
    Static("Ground", {0, 0}, {10, 1});
    Step(100);
    EXPECT_EQ(Count("Feet collision-enter Ground"), 1);
    EXPECT_EQ(Count("Body collision-enter Ground"), 1);
    // The ground's top is at 0.5, half the feet's height is 0.1 and the feet hang 0.5 below the
    // body: 0.5 + 0.1 + 0.5 = 1.1.
    EXPECT_NEAR(body->transform().position().y, 1.1f, 0.05f);  // feet resting on the ground's top
}

TEST_F(ContactCallbacks, SpringSwapsHalvesInsideCallbacksAndPushesOnce) {
    // The relaxed half is an area; what enters swaps it for the solid half,
    // which pushes whatever body it touches with a one-step force.
    GameObject* expand = Area("Expand", {0, 0}, {2, 1});
    // The solid half is lower: its top is at y = 0 while the area's is at 0.5. The box therefore
    // enters the area first and has to fall further before it hits the solid half.
    GameObject* shrink = Static("Shrink", {0, -0.25f}, {2, 0.5f});
    shrink->SetActive(false);
    Listen(expand)->onTriggerEnter = [&](Collider2D&) {
        expand->SetActive(false);
        shrink->SetActive(true);
    };
    Probe* push = Listen(shrink);
    push->onCollisionEnter = [](const Collision2D& c) {
        if (c.rigidbody) c.rigidbody->AddForce({0, 1700});
    };
    GameObject* box = Dynamic("Box", {0, 2}, {0.5f, 0.5f});
    Listen(box);
    auto* rb = box->GetComponent<Rigidbody2D>();
    // Stops at the step that raised the enter, so the next Step is the one in which the pushing
    // force acts. The limit of 100 keeps a failure from looping forever.
    for (int i = 0; i < 100 && Count("Shrink collision-enter Box") == 0; ++i) Step();
    ASSERT_EQ(Count("Shrink collision-enter Box"), 1);
    EXPECT_EQ(Count("Expand trigger-enter Box"), 1);
    EXPECT_EQ(Count("Box trigger-exit Expand"), 1);  // the area left with its object
    EXPECT_LT(IndexOf(log, "Box trigger-exit Expand"), IndexOf(log, "Shrink collision-enter Box"));
    Step();
    const float pushed = rb->velocity().y;
    // The box has mass 1, so one step adds force times step length: 1700 up less 9.81 of gravity.
    // The tolerance covers what speed the landing left.
    EXPECT_NEAR(pushed, (1700 - 9.81f) * Time::kFixedDeltaTime, 0.5f);
    Step();
    // The force lasted one step. From here gravity alone changes the speed, and a push applied
    // twice would miss this by far.
    EXPECT_NEAR(rb->velocity().y, pushed - 9.81f * Time::kFixedDeltaTime, 1e-3f);
}

}  // namespace
}  // namespace engine::test
