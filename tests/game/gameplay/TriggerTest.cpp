/*
 * Tests how gameplay mechanisms count entries, contacts and presses, when they fire their
 * behaviours, and how they move doors, teleported shapes and dragged blocks. Most tests build a
 * mechanism in the fixture's world, set its fields and call its engine callbacks by hand, so the
 * exact order of events is known; a few use real physics or real input to show that the engine
 * delivers the same events. A Probe in a behaviour list is the meter: its count tells how often
 * the mechanism fired. Timed tests count in steps, 50 to a second of game time.
 */
#include "GameplayFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/PointerEventData.h"
#include "game/gameplay/mechanisms/DragMove.h"
#include "game/gameplay/mechanisms/PlayerCollision.h"
#include "game/gameplay/mechanisms/PlayerTriggerMoveTime.h"
#include "game/gameplay/mechanisms/PointerDown.h"
#include "game/gameplay/mechanisms/StartSetObjectActive.h"
#include "game/gameplay/mechanisms/StartTriggerBehaviors.h"
#include "game/gameplay/mechanisms/Trigger.h"
#include "game/gameplay/mechanisms/TriggerChangePosition.h"
#include "game/gameplay/mechanisms/TriggerStay.h"

namespace {

// Counts its Trigger() calls.
struct Probe : BaseBehavior {
    int fired = 0;
    void Trigger() override { ++fired; }
};

enum class Kind { Trigger, PlayerCollision, PointerDown, TriggerStay };
// State of the paired down and up objects after the last event. Untouched means both are still
// active, as they were created; Down and Up each need exactly one of them off.
enum class Look { Untouched, Down, Up };
struct Ev {
    enum { Enter, Exit, Contact, Press, Release } what;
    const char* tag = "Player";
};

// One row: its events go in order to a fresh mechanism, and the three results are compared once,
// at the end. `num` is not used for TriggerStay, and `tags` reaches only Trigger and TriggerStay.
struct RuleCase {
    const char* name;
    Kind kind;
    int num;
    std::vector<std::string> tags;
    std::vector<Ev> events;
    int fires;
    int exitFires;  // TriggerStay's exit list
    Look look;
};

class TriggerRules : public GameplayFixture, public ::testing::WithParamInterface<RuleCase> {
  protected:
    // Keeps one shape per tag, made on first use, so an exit names the same collider as the entry
    // before it. It stands at (20, 20), far from the mechanism at the origin.
    engine::Collider2D& Other(const std::string& tag) {
        auto it = others_.find(tag);
        if (it != others_.end()) return *it->second;
        auto* c = Box(tag, {20, 20}, {1, 1}, 0, false, tag)->GetComponent<engine::BoxCollider2D>();
        others_[tag] = c;
        return *c;
    }
    std::map<std::string, engine::Collider2D*> others_;
};

// No step runs between the events, so the result rests on the callbacks alone and not on contacts
// found by physics.
TEST_P(TriggerRules, CountsAndLatches) {
    const RuleCase& c = GetParam();
    engine::GameObject* host = Box("Mechanism", {0, 0}, {1, 1}, 0, true);
    engine::GameObject* down = world.CreateObject("Down");
    engine::GameObject* up = world.CreateObject("Up");
    // The exit probe is wired up for TriggerStay only; in the other rows it must stay at 0.
    auto* enter = world.CreateObject("Enter")->AddComponent<Probe>();
    auto* exit = world.CreateObject("Exit")->AddComponent<Probe>();
    // Held by its base type so the event loop need not know the kind. Each case has to set it, or
    // the first event would go through a null pointer.
    engine::Component* comp = nullptr;
    switch (c.kind) {
        case Kind::Trigger: {
            auto* t = host->AddComponent<Trigger>();
            t->behaviorList = {enter};
            t->tags = c.tags;
            t->triggerBehaviorNum = c.num;
            t->downState = down, t->upState = up;
            comp = t;
            break;
        }
        // Gets neither tags nor looks here, so its rows expect Untouched, and its choice of the
        // player over a crate is the component's own.
        case Kind::PlayerCollision: {
            auto* t = host->AddComponent<PlayerCollision>();
            t->behaviorList = {enter};
            t->triggerBehaviorNum = c.num;
            comp = t;
            break;
        }
        case Kind::PointerDown: {
            auto* t = host->AddComponent<PointerDown>();
            t->behaviorList = {enter};
            t->triggerBehaviorNum = c.num;
            t->downState = down, t->upState = up;
            comp = t;
            break;
        }
        case Kind::TriggerStay: {
            auto* t = host->AddComponent<TriggerStay>();
            t->enterBehaviorList = {enter};
            t->exitBehaviorList = {exit};
            t->tags = c.tags;
            t->downState = down, t->upState = up;
            comp = t;
            break;
        }
    }
    for (const Ev& e : c.events) {
        engine::Collider2D& other = Other(e.tag);
        switch (e.what) {
            case Ev::Enter:
                comp->OnTriggerEnter2D(other);
                break;
            case Ev::Exit:
                comp->OnTriggerExit2D(other);
                break;
            case Ev::Contact: {
                engine::Collision2D hit;
                hit.collider = &other;
                comp->OnCollisionEnter2D(hit);
                break;
            }
            case Ev::Press:
                comp->OnPointerDown({});
                break;
            case Ev::Release:
                comp->OnPointerUp({});
                break;
        }
    }
    EXPECT_EQ(enter->fired, c.fires);
    EXPECT_EQ(exit->fired, c.exitFires);
    switch (c.look) {
        case Look::Untouched:
            EXPECT_TRUE(down->activeSelf() && up->activeSelf());
            break;
        case Look::Down:
            EXPECT_TRUE(down->activeSelf() && !up->activeSelf());
            break;
        case Look::Up:
            EXPECT_TRUE(!down->activeSelf() && up->activeSelf());
            break;
    }
}

const Ev kEnter{Ev::Enter}, kExit{Ev::Exit}, kContact{Ev::Contact}, kPress{Ev::Press},
    kRelease{Ev::Release};
const Ev kCrateEnter{Ev::Enter, "Crate"}, kCrateExit{Ev::Exit, "Crate"},
    kCrateContact{Ev::Contact, "Crate"};
// An empty list means no filter for Trigger and TriggerStay, so they accept a crate. In
// PlayerCollision and PointerDown rows it only fills the column.
const std::vector<std::string> kPlayerOnly{"Player"}, kAny{};

// A count of 0 separates the mechanisms: Trigger and PlayerCollision then never fire, while
// PointerDown fires on its first press. Firing also latches the look: with a count of 3, two
// entries and exits end Up, but going on past the third entry ends Down, because later exits are
// ignored. TriggerStay has no latch, so three entries and two exits give 3 and 2. The function at
// the end makes the row names into test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggerRules,
    ::testing::Values(RuleCase{"TriggerThirdEntryFiresOnceThenIgnoresAll",
                               Kind::Trigger,
                               3,
                               kPlayerOnly,
                               {kEnter, kExit, kEnter, kExit, kEnter, kExit, kEnter, kExit},
                               1,
                               0,
                               Look::Down},
                      RuleCase{"TriggerBeforeItsCountOnlySwitchesLooks",
                               Kind::Trigger,
                               3,
                               kPlayerOnly,
                               {kEnter, kExit, kEnter, kExit},
                               0,
                               0,
                               Look::Up},
                      RuleCase{"TriggerWithNoTagsTakesAnyShape",
                               Kind::Trigger,
                               1,
                               kAny,
                               {kCrateEnter},
                               1,
                               0,
                               Look::Down},
                      RuleCase{"TriggerIgnoresTagsNotListed",
                               Kind::Trigger,
                               1,
                               kPlayerOnly,
                               {kCrateEnter, kCrateExit},
                               0,
                               0,
                               Look::Untouched},
                      RuleCase{"TriggerWithCountZeroNeverFires",
                               Kind::Trigger,
                               0,
                               kPlayerOnly,
                               {kEnter, kEnter, kEnter},
                               0,
                               0,
                               Look::Down},
                      RuleCase{
                          "CollisionSecondPlayerContactFiresOnce",
                          Kind::PlayerCollision,
                          2,
                          kAny,
                          {kCrateContact, kContact, kCrateContact, kContact, kContact, kContact},
                          1,
                          0,
                          Look::Untouched},
                      RuleCase{"CollisionWithCountZeroNeverFires",
                               Kind::PlayerCollision,
                               0,
                               kAny,
                               {kContact, kContact},
                               0,
                               0,
                               Look::Untouched},
                      RuleCase{"PressFiresOnFirstAndKeepsDownLook",
                               Kind::PointerDown,
                               1,
                               kAny,
                               {kPress, kRelease, kPress, kRelease},
                               1,
                               0,
                               Look::Down},
                      RuleCase{"PressWithCountZeroFiresOnFirst",
                               Kind::PointerDown,
                               0,
                               kAny,
                               {kPress},
                               1,
                               0,
                               Look::Down},
                      RuleCase{"PressBelowCountOnlySwitchesLooks",
                               Kind::PointerDown,
                               3,
                               kAny,
                               {kPress, kRelease, kPress, kRelease},
                               0,
                               0,
                               Look::Up},
                      RuleCase{"PressThirdFires",
                               Kind::PointerDown,
                               3,
                               kAny,
                               {kPress, kRelease, kPress, kRelease, kPress, kRelease},
                               1,
                               0,
                               Look::Down},
                      RuleCase{"StayFiresOnEveryEntryAndExit",
                               Kind::TriggerStay,
                               0,
                               kPlayerOnly,
                               {kEnter, kExit, kEnter, kExit, kEnter},
                               3,
                               2,
                               Look::Down},
                      RuleCase{"StayIgnoresTagsNotListed",
                               Kind::TriggerStay,
                               0,
                               kPlayerOnly,
                               {kCrateEnter, kCrateExit},
                               0,
                               0,
                               Look::Untouched},
                      RuleCase{"StayWithNoTagsTakesAnyShape",
                               Kind::TriggerStay,
                               0,
                               kAny,
                               {kCrateEnter, kCrateExit},
                               1,
                               1,
                               Look::Up}),
    [](const auto& info) { return std::string(info.param.name); });

// The same rules through real contacts and a real press.
TEST_F(GameplayFixture, TriggerAreaHearsAFallingCrateAndAPressReachesItsObject) {
    // With no tags and a count of 1, the first shape to enter fires the area. The crate starts
    // above it and falls in; whatever it does for the rest of the second, the count must stay at
    // 1.
    auto* fired = world.CreateObject("Probe")->AddComponent<Probe>();
    auto* area = Box("Area", {0, 0}, {2, 1}, 0, true)->AddComponent<Trigger>();
    area->tags = {};
    area->triggerBehaviorNum = 1;
    area->behaviorList = {fired};
    Body("Crate", {0, 3}, "Crate");
    Seconds(1);
    EXPECT_EQ(fired->fired, 1);

    engine::GameObject* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto* button = Box("Button", {2, 2}, {1, 1}, 0, true)->AddComponent<PointerDown>();
    button->triggerBehaviorNum = 1;
    auto* pressed = world.CreateObject("Pressed")->AddComponent<Probe>();
    button->behaviorList = {pressed};
    Step();
    auto& input = world.System<engine::InputSystem>();
    // Taking the screen point from the camera keeps the press on the button's centre whatever the
    // screen size or zoom.
    engine::Vec2 at = engine::Camera::Main(world)->WorldToScreenPoint({2, 2});
    input.PointerDown(0, at);
    Step();
    // Released in a later step than the press, so the two changes do not reach the input system
    // together. The release must not add to the count.
    input.PointerUp(0, at);
    Step();
    EXPECT_EQ(pressed->fired, 1);
}

TEST_F(GameplayFixture, StartComponentsActOnceAsTheLevelComesToLife) {
    auto* fired = world.CreateObject("Probe")->AddComponent<Probe>();
    world.CreateObject("Start")->AddComponent<StartTriggerBehaviors>()->behaviorList = {fired};
    engine::GameObject* hidden = world.CreateObject("Hidden");
    hidden->AddComponent<StartSetObjectActive>()->active = false;
    engine::GameObject* shown = world.CreateObject("Shown");
    shown->AddComponent<StartSetObjectActive>()->active = true;
    // Three steps rather than one: a component that acted on every step would leave the count at
    // 3.
    Step(3);
    EXPECT_EQ(fired->fired, 1);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
}

// The plate: a stay of more than triggerBehaviorTime seconds of game time.
class PlateTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        door = world.CreateObject("Door");
        plate = Box("Plate", {0, 0}, {1, 1}, 0, true)->AddComponent<PlayerTriggerMoveTime>();
        plate->moveTransform = door;
        // The door starts at y 0 and has one unit to go in one second, so its y reads directly as
        // the part of the way done.
        plate->targetPosition = {0, -1, 0};
        plate->moveTime = 1;
        plate->triggerBehaviorTime = 2;
        fired = world.CreateObject("Probe")->AddComponent<Probe>();
        plate->behaviorList = {fired};
        // Twenty units from the plate, so physics reports no entry of its own and only the tests'
        // direct calls put the player on the plate or take it off.
        player = Box("Player", {20, 0}, {1, 1}, 0, false, "Player")
                     ->GetComponent<engine::BoxCollider2D>();
        Step();
    }
    engine::GameObject* door = nullptr;
    PlayerTriggerMoveTime* plate = nullptr;
    Probe* fired = nullptr;
    engine::Collider2D* player = nullptr;
};

// Pins the comparison as strictly greater: 100 steps of 0.02 s make 2 s, equal to
// triggerBehaviorTime, and must not fire; step 101 makes 2.02 s and must.
TEST_F(PlateTest, AStayOfExactlyTheTimeIsNotEnough) {
    plate->OnTriggerEnter2D(*player);
    Step(100);  // 2 s of game time
    EXPECT_EQ(fired->fired, 0);
    Step();
    EXPECT_EQ(fired->fired, 1);
    // Spent: the door completes its move and stays, whatever the player does.
    plate->OnTriggerExit2D(*player);
    // 60 steps are 1.2 s, longer than the whole move, so a door sent back by the exit would be at
    // 0 by now and not at -1.
    Step(60);
    EXPECT_NEAR(door->transform().position().y, -1, 1e-4f);
}

// Leaving undoes both the move and the wait. 25 steps take the door to -0.5, and 25 more without
// the player bring it back to 0. The tolerance of 0.05 allows for about two steps of movement.
TEST_F(PlateTest, LeavingEarlyMovesTheDoorBackAndRestartsTheWait) {
    plate->OnTriggerEnter2D(*player);
    Step(25);  // half a second: the door is a quarter of the way down
    EXPECT_NEAR(door->transform().position().y, -0.5f, 0.05f);
    plate->OnTriggerExit2D(*player);
    Step(25);
    EXPECT_NEAR(door->transform().position().y, 0, 0.05f);
    plate->OnTriggerEnter2D(*player);
    // Had the first stay of 25 steps been kept, the wait would now stand at 2.3 s and the probe at
    // 1. The 15 steps that follow bring the new wait to 2.1 s, just past the limit.
    Step(90);  // 1.8 s since the latest entry, 2.8 s in all
    EXPECT_EQ(fired->fired, 0);
    Step(15);
    EXPECT_EQ(fired->fired, 1);
}

// 50 steps before the pause and 49 after it make 1.98 s, still short; 3 more make 2.04 s and fire.
// The 500 steps in between would be 10 s at normal speed, so counting them would fire far too
// early.
TEST_F(PlateTest, TimeSpentPausedDoesNotCount) {
    plate->OnTriggerEnter2D(*player);
    Step(50);
    world.time().SetTimeScale(0);
    Step(500);
    world.time().SetTimeScale(1);
    EXPECT_EQ(fired->fired, 0);
    Step(49);
    EXPECT_EQ(fired->fired, 0);
    Step(3);
    EXPECT_EQ(fired->fired, 1);
}

TEST_F(PlateTest, OnlyThePlayerPressesIt) {
    auto* crate = Box("Crate", {20, 5}, {1, 1})->GetComponent<engine::BoxCollider2D>();
    plate->OnTriggerEnter2D(*crate);
    // 150 steps are 3 s, a full second past the wait, so a 0 here means that the entry was refused
    // and not that time was short.
    Step(150);
    EXPECT_EQ(fired->fired, 0);
    EXPECT_FALSE(plate->playerInside());
}

struct TeleportCase {
    const char* tag;
    bool addOffset;
    engine::Vec3 expected;
};

class TeleportTest : public GameplayFixture, public ::testing::WithParamInterface<TeleportCase> {};

// The shape enters at (2, 2.5), which is (1, 1.5) from the area's centre at (1, 1). Without
// addOffset it lands on the target itself; with it, at (10 + 1, 5 + 1.5) = (11, 6.5). Z is the
// target's in both cases.
TEST_P(TeleportTest, PutsTheShapeAtTheTarget) {
    const TeleportCase& c = GetParam();
    engine::GameObject* target = world.CreateObject("Target");
    target->transform().SetPosition({10, 5, 2});
    engine::GameObject* area = Box("Area", {1, 1}, {4, 4}, 0, true);
    auto* tp = area->AddComponent<TriggerChangePosition>();
    tp->targetPoint = target;
    tp->addOffset = c.addOffset;
    engine::GameObject* entering = Box("Entering", {2, 2.5f}, {0.5f, 0.5f}, 0, false, c.tag);
    tp->OnTriggerEnter2D(*entering->GetComponent<engine::Collider2D>());
    EXPECT_EQ(entering->transform().position(), c.expected);
}

// The Crate row shows that, unlike the plate, the teleport is not kept for the player.
INSTANTIATE_TEST_SUITE_P(Offsets, TeleportTest,
                         ::testing::Values(TeleportCase{"Player", false, {10, 5, 2}},
                                           TeleportCase{"Player", true, {11, 6.5f, 2}},
                                           TeleportCase{"Crate", false, {10, 5, 2}}));

// A teleport changes the position and must leave the velocity alone. At 10 units a second, 25
// steps carry the crate 5 units, from -3 to 2 if nothing moved it. Being past 30 shows that it was
// teleported and then kept going.
TEST_F(GameplayFixture, TeleportedBodyKeepsItsSpeed) {
    engine::GameObject* target = world.CreateObject("Target");
    target->transform().SetPosition({30, 10, 0});
    Box("Area", {0, 0}, {2, 2}, 0, true)->AddComponent<TriggerChangePosition>()->targetPoint =
        target;
    engine::GameObject* crate = Body("Crate", {-3, 0}, "Crate");
    auto* rb = crate->GetComponent<engine::Rigidbody2D>();
    // Without gravity the crate stays level with the area, so a y of 10 afterwards is the target's
    // height with no fall mixed in.
    rb->SetGravityScale(0);
    rb->SetVelocity({10, 0});
    Step(25);
    EXPECT_GT(crate->transform().position().x, 30);
    EXPECT_NEAR(crate->transform().position().y, 10, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 10, 1e-3f);
}

class DragTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        engine::GameObject* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        block = Box("Block", {1, 1}, {1, 1});
        drag = block->AddComponent<DragMove>();
        // The tests below expect these values to count from the block's start at (1, 1): its
        // centre may then go from -1 to 3 in x and from 0 to 2 in y.
        drag->lt = {-2, 1};
        drag->rb = {2, -1};
        Step();
    }
    // Makes the event for a finger at a world point. The event carries a screen position, so the
    // point goes through the camera. The parameter hides the fixture's own `world` in here.
    engine::PointerEventData At(engine::Vec2 world) const {
        engine::PointerEventData d;
        d.position = camera->WorldToScreenPoint(world);
        return d;
    }
    engine::Vec2 Pos() const { return block->transform().position().xy(); }
    void ExpectAt(engine::Vec2 p) const {
        EXPECT_NEAR(Pos().x, p.x, 1e-3f);
        EXPECT_NEAR(Pos().y, p.y, 1e-3f);
    }
    engine::Camera* camera = nullptr;
    engine::GameObject* block = nullptr;
    DragMove* drag = nullptr;
};

// The block keeps its distance to the finger: pressed at (1.5, 1.5) and dragged to (2, 1.75), it
// moves by (0.5, 0.25). The last drag is still counted from the press: (1, 1) is (-0.5, -0.5) away
// from it, giving (0.5, 0.5). Adding up moves already cut off at the edges would lose that.
TEST_F(DragTest, FollowsTheFingerInsideItsRectangleAndStopsOnTheEdge) {
    drag->OnPointerDown(At({1.5f, 1.5f}));
    drag->OnDrag(At({2, 1.75f}));
    ExpectAt({1.5f, 1.25f});
    drag->OnDrag(At({9, 9}));
    ExpectAt({3, 2});  // right and top edges
    drag->OnDrag(At({-9, -9}));
    ExpectAt({-1, 0});  // left and bottom edges
    drag->OnDrag(At({1, 1}));
    ExpectAt({0.5f, 0.5f});  // back again, relative to where the press began
}

// The second press finds the block at (2, 1). A drag of 3 to the right would take it to 5, but it
// stops at 3; a rectangle taken anew from (2, 1) would have let it go to 4.
TEST_F(DragTest, ASecondPressStartsFromWhereTheBlockIsButKeepsTheFirstRectangle) {
    drag->OnPointerDown(At({0, 0}));
    drag->OnDrag(At({1, 0}));
    ExpectAt({2, 1});
    drag->OnPointerDown(At({-3, -3}));
    drag->OnDrag(At({0, -3}));
    ExpectAt({3, 1});
}

// The rail drawn under a block shows the whole of its way, and the block
// follows every drag along it: sideways only, down only, both, or not at all.
TEST_F(DragTest, TheRailShowsItsWayAndEveryDragAlongThatWayMovesIt) {
    // The rail is as long as the travel plus the block: from -1 to 7 is 8, plus 1 makes 9, and the
    // block's centre runs from 9 to 17, so the middle is 13. Downwards, 3 + 1 makes 4, centred at
    // 5 - 1.5 = 3.5. With no travel either way there is no rail.
    struct Case {
        const char* name;
        engine::Vec2 lt, rb;
        bool rail;
        engine::Vec2 railSize, railCentre;  // world units; the block is 1 x 1 at (10, 5)
        engine::Vec2 drag;                  // the finger's move from the block's centre
        engine::Vec2 end;
    };
    const Case cases[] = {
        {"sideways, straight", {-1, 0}, {7, 0}, true, {9, 1}, {13, 5}, {4, 0}, {14, 5}},
        {"sideways, a slanted drag", {-1, 0}, {7, 0}, true, {9, 1}, {13, 5}, {3, -2}, {13, 5}},
        {"down, straight", {0, 0}, {0, -3}, true, {1, 4}, {10, 3.5f}, {0, -3}, {10, 2}},
        {"down, a slanted drag", {0, 0}, {0, -3}, true, {1, 4}, {10, 3.5f}, {1.5f, -1}, {10, 4}},
        {"down, pushed up", {0, 0}, {0, -3}, true, {1, 4}, {10, 3.5f}, {0, 2}, {10, 5}},
        {"both ways", {0, 0}, {1, -1}, true, {2, 2}, {10.5f, 4.5f}, {1, -1}, {11, 4}},
        {"fixed", {0, 0}, {0, 0}, false, {}, {}, {2, 2}, {10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* b = Box(std::string("Block ") + c.name, {10, 5}, {1, 1});
        auto* d = b->AddComponent<DragMove>();
        d->lt = c.lt;
        d->rb = c.rb;
        Step();
        ASSERT_EQ(d->rail() != nullptr, c.rail);
        // Pressed on the block's centre, and straight through its own component, so the blocks
        // left at the same spot by earlier rows play no part.
        d->OnPointerDown(At({10, 5}));
        d->OnDrag(At(engine::Vec2{10, 5} + c.drag));
        EXPECT_NEAR(b->transform().position().x, c.end.x, 1e-3f);
        EXPECT_NEAR(b->transform().position().y, c.end.y, 1e-3f);
        if (!c.rail) continue;
        // Measured after the drag: the rail is a child of the block, so unless it is held in place
        // it would have gone along, in the first row from 13 to 17.
        auto* art = d->rail()->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(art, nullptr);
        EXPECT_TRUE(art->sprite().valid());
        EXPECT_NEAR(art->size.x, c.railSize.x, 1e-4f);
        EXPECT_NEAR(art->size.y, c.railSize.y, 1e-4f);
        // It stays where the way is while the block moves along it.
        EXPECT_NEAR(d->rail()->transform().position().x, c.railCentre.x, 1e-3f);
        EXPECT_NEAR(d->rail()->transform().position().y, c.railCentre.y, 1e-3f);
        EXPECT_EQ(d->rail()->parent(), b);  // hidden with the block
    }
}

// A level sets a block's fields before its Awake and draws its first frame
// before any Start: the rail is there on that frame, not from the next.
TEST_F(DragTest, ABlockBuiltWithItsWayShowsItsRailBeforeItsFirstStep) {
    engine::GameObject* b = nullptr;
    DragMove* d = nullptr;
    {
        // Delays Awake until the closing brace. Otherwise it could run before the two fields below
        // are set and find no way to draw a rail for.
        engine::World::AwakeHold hold(world);
        b = Box("Built block", {10, 5}, {1, 1});
        d = b->AddComponent<DragMove>();
        d->lt = {-1, 0};
        d->rb = {7, 0};
    }
    // No step has run yet, so this rail cannot come from Start. Its numbers match the sideways
    // rows above: 8 of travel plus 1 of block, centred at 13.
    ASSERT_NE(d->rail(), nullptr);
    EXPECT_NEAR(d->rail()->GetComponent<engine::SpriteRenderer>()->size.x, 9, 1e-4f);
    EXPECT_NEAR(d->rail()->transform().position().x, 13, 1e-3f);
    Step();  // Start keeps the one rail
    ASSERT_NE(d->rail(), nullptr);
    // One child, not two: a Start that built its rail without regard to the one already there
    // would fail here.
    EXPECT_EQ(b->children().size(), 1u);
}

}  // namespace
