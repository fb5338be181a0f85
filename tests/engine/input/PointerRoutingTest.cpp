/*
 * Checks which object receives a pointer's callbacks, in what order and in which frame. Tests
 * queue pointer events at screen points, fake raycasters answer what lies there, and probes write
 * the callbacks to one log when the world runs a frame. The target is settled at the press: the
 * nearest object at or above the hit that wants pointer events keeps the pointer until release.
 * The release becomes a click only if it lands on the target and no drag has started.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"

using namespace engine;

namespace {

// One scene object with a probe, hit anywhere in (0,0)-(100,100).
class PointerRoutingTest : public ::testing::Test {
  protected:
    // The raycaster starts without a target because the box exists only once this body runs.
    PointerRoutingTest() {
        box = world.CreateObject("Box");
        box->AddComponent<PointerProbe>(&log);
        scene.target = box;
        input.AddRaycaster(InputSystem::kScenePriority, &scene);
    }
    World world;
    // Initialised from world, so it must stay declared after it.
    InputSystem& input = world.System<InputSystem>();
    // Probes hold a pointer to this log, so a test clears it and never replaces it.
    std::vector<std::string> log;
    GameObject* box;
    FakeRaycaster scene{nullptr, {0, 0, 100, 100}};
};

// One pointer event of a script; each step is followed by a frame of its own.
struct Step {
    enum Op { Down, Move, Up } op;
    Vec2 pos;
};
struct PointerCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

TEST_F(PointerRoutingTest, DeliversPressDragReleaseAndClick) {
    // Set by hand so the cases do not depend on the default. A move by (3, 2) is about 3.6 long
    // and stays a click, while (5, 0) reaches the threshold exactly and starts a drag.
    input.pointers().SetDragThreshold(5);
    const PointerCase cases[] = {
        {"tap",
         {{Step::Down, {50, 50}}, {Step::Up, {50, 50}}},
         {"Box:Down", "Box:Up", "Box:Click"}},
        {"release outside still reaches the pressed object",
         {{Step::Down, {50, 50}}, {Step::Up, {300, 300}}},
         {"Box:Down", "Box:Up"}},
        {"jitter under the threshold is still a click",
         {{Step::Down, {50, 50}}, {Step::Move, {53, 52}}, {Step::Up, {53, 52}}},
         {"Box:Down", "Box:Up", "Box:Click"}},
        {"a drag starts at the threshold and cancels the click",
         {{Step::Down, {50, 50}},
          {Step::Move, {52, 50}},
          {Step::Move, {55, 50}},
          {Step::Move, {70, 50}},
          {Step::Up, {70, 50}}},
         {"Box:Down", "Box:BeginDrag", "Box:Drag", "Box:Drag", "Box:Up", "Box:EndDrag"}},
        {"a drag may leave the object",
         {{Step::Down, {50, 50}}, {Step::Move, {500, 50}}, {Step::Up, {500, 50}}},
         {"Box:Down", "Box:BeginDrag", "Box:Drag", "Box:Up", "Box:EndDrag"}},
        {"a press outside reaches nobody",
         {{Step::Down, {200, 200}}, {Step::Move, {50, 50}}, {Step::Up, {50, 50}}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        for (const Step& s : c.steps) {
            if (s.op == Step::Down) input.PointerDown(InputSystem::kMousePointerId, s.pos);
            if (s.op == Step::Move) input.PointerMove(InputSystem::kMousePointerId, s.pos);
            if (s.op == Step::Up) input.PointerUp(InputSystem::kMousePointerId, s.pos);
            world.Frame(kFrame);
        }
        // The move that starts a drag gives BeginDrag and Drag in the same frame. At the end Up
        // comes before EndDrag, and Click is left out. A press on empty space stays without a
        // target, even when the pointer later moves onto the box.
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(input.IsPointerDown(InputSystem::kMousePointerId));
    }
}

TEST_F(PointerRoutingTest, EventDataCarriesPressPositionDeltaAndTarget) {
    input.pointers().SetDragThreshold(5);
    // An id other than the mouse's, to show that it is carried through to the handler.
    input.PointerDown(7, {10, 20});
    world.Frame(kFrame);
    input.PointerMove(7, {30, 25});
    world.Frame(kFrame);
    // Refers to the probe's stored copy, which another callback would overwrite.
    const PointerEventData& d = box->GetComponent<PointerProbe>()->last;
    EXPECT_EQ(d.pointerId, 7);
    EXPECT_EQ(d.position, Vec2(30, 25));
    EXPECT_EQ(d.pressPosition, Vec2(10, 20));
    // The step from (10, 20) to (30, 25). It is longer than the threshold, so the last callback is
    // already a Drag.
    EXPECT_EQ(d.delta, Vec2(20, 5));
    EXPECT_TRUE(d.dragging);
    EXPECT_EQ(d.pointerPress, box);
}

TEST_F(PointerRoutingTest, PressGoesToNearestAncestorThatWantsPointer) {
    // Box (probe) > Middle (no handler) > Leaf (no handler): a hit on the leaf reaches Box.
    GameObject* middle = world.CreateObject("Middle", box);
    GameObject* leaf = world.CreateObject("Leaf", middle);
    // A plain component does not want pointer events, so the search goes on upwards past the leaf.
    leaf->AddComponent<Component>();
    scene.target = leaf;
    input.PointerDown(0, {50, 50});
    input.PointerUp(0, {50, 50});
    world.Frame(kFrame);
    // Press and release were queued together, so the release is delivered one frame after the
    // press.
    world.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"Box:Down", "Box:Up", "Box:Click"}));

    // A disabled handler does not count; nothing above wants the press.
    log.clear();
    // With the probe disabled the search finds no handler up to the root, and the press has no
    // target at all.
    box->GetComponent<PointerProbe>()->SetEnabled(false);
    input.PointerDown(0, {50, 50});
    world.Frame(kFrame);
    input.PointerUp(0, {50, 50});
    world.Frame(kFrame);
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerRoutingTest, HigherPriorityRaycasterWinsAndBlocksWhatIsBehind) {
    GameObject* button = world.CreateObject("Button");
    button->AddComponent<PointerProbe>(&log);
    GameObject* panel = world.CreateObject("Panel");  // covers the scene, takes no events
    FakeRaycaster ui(button, {0, 0, 50, 50});
    // Registered after the scene raycaster, yet asked before it: the priority decides, not the
    // order of adding.
    input.AddRaycaster(InputSystem::kUiPriority, &ui);

    const struct {
        Vec2 at;
        GameObject* uiHit;  // what the UI raycaster returns there
        std::vector<std::string> expected;
    } cases[] = {
        {{10, 10}, button, {"Button:Down", "Button:Up", "Button:Click"}},
        {{80, 80}, button, {"Box:Down", "Box:Up", "Box:Click"}},  // outside the UI rect
        {{10, 10}, panel, {}},  // a UI hit without a handler still hides the scene
    };
    for (const auto& c : cases) {
        log.clear();
        // The fake returns whatever is set here, inside its own rectangle. At (80, 80) it misses,
        // and the scene gets its turn.
        ui.target = c.uiHit;
        input.PointerDown(InputSystem::kMousePointerId, c.at);
        world.Frame(kFrame);
        input.PointerUp(InputSystem::kMousePointerId, c.at);
        world.Frame(kFrame);
        EXPECT_EQ(log, c.expected) << c.at.x << "," << c.at.y;
    }
    // Takes the pointer out before ui goes out of scope. The same point that hit the button now
    // reaches the box.
    input.RemoveRaycaster(&ui);
    log.clear();
    input.PointerDown(1, {10, 10});
    input.PointerUp(1, {10, 10});
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"Box:Down", "Box:Up", "Box:Click"}));
}

TEST_F(PointerRoutingTest, DestroyedPressTargetGetsNoCallbackAndNothingBreaks) {
    input.PointerDown(0, {50, 50});
    world.Frame(kFrame);
    world.Destroy(box);
    // The raycaster would otherwise go on returning a deleted object.
    scene.target = nullptr;
    world.Frame(kFrame);  // deleted at the end of this frame
    // The pointer is still down here, but its target is gone. The release is delivered to nobody
    // and still has to clear the pressed state.
    input.PointerMove(0, {90, 90});
    input.PointerUp(0, {90, 90});
    world.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"Box:Down"}));
    EXPECT_FALSE(input.IsPointerDown(0));
}

// A handler that destroys its own object on press, like a one-shot pickup.
class SelfDestroyOnPress : public Component {
  public:
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { world().Destroy(gameObject()); }
};

// The object is marked for destruction inside its own callback, with a move already waiting.
// Neither that move nor the later release may touch the object once it is deleted.
TEST_F(PointerRoutingTest, TargetDestroyedByItsOwnPress) {
    GameObject* pickup = world.CreateObject("Pickup");
    pickup->AddComponent<SelfDestroyOnPress>();
    scene.target = pickup;
    input.PointerDown(0, {50, 50});
    input.PointerMove(0, {90, 90});
    world.Frame(kFrame);
    input.PointerUp(0, {90, 90});
    world.Frame(kFrame);
    EXPECT_EQ(world.Find("Pickup"), nullptr);
}

TEST_F(PointerRoutingTest, PointersAreIndependent) {
    GameObject* other = world.CreateObject("Other");
    other->AddComponent<PointerProbe>(&log);
    FakeRaycaster right(other, {200, 0, 100, 100});
    // Shares the priority of the first raycaster. The two areas do not overlap, so it does not
    // matter which one is asked first.
    input.AddRaycaster(InputSystem::kScenePriority, &right);
    input.PointerDown(0, {50, 50});
    input.PointerDown(1, {250, 50});
    world.Frame(kFrame);
    input.PointerUp(0, {50, 50});
    world.Frame(kFrame);
    // Releasing pointer 0 leaves pointer 1 pressed, since press state and target are kept per id.
    EXPECT_TRUE(input.IsPointerDown(1));
    input.PointerUp(1, {250, 50});
    world.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"Box:Down", "Other:Down", "Box:Up", "Box:Click",
                                             "Other:Up", "Other:Click"}));
}

TEST_F(PointerRoutingTest, PressAndReleaseInOneFrameSpanTwoFrames) {
    // So an "on while held" control sees at least one frame of the press.
    input.PointerDown(0, {50, 50});
    input.PointerUp(0, {50, 50});
    world.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"Box:Down"}));
    // The release is already queued, but the pointer counts as down until it is delivered.
    EXPECT_TRUE(input.IsPointerDown(0));
    world.Frame(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"Box:Down", "Box:Up", "Box:Click"}));
}

TEST_F(PointerRoutingTest, SecondPressWithoutReleaseEndsTheFirst) {
    input.PointerDown(0, {50, 50});
    world.Frame(kFrame);
    // The missing release is made up before the new press, so each Down still gets its Up.
    input.PointerDown(0, {60, 60});
    world.Frame(kFrame);
    // The jump from (50, 50) to (60, 60) is not taken as a drag, so the first press ends as a
    // click. All three later entries come from the second frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Box:Down", "Box:Up", "Box:Click", "Box:Down"}));
}

TEST(PointerDpi, DragThresholdScalesWithDpi) {
    World world;
    auto& input = world.System<InputSystem>();
    input.SetDpi(96);
    EXPECT_FLOAT_EQ(input.pointers().dragThreshold(), 5);
    // Four times 96 dpi, so the threshold grows from 5 to 5 * 384 / 96 = 20 pixels, about the same
    // distance on the screen.
    input.SetDpi(384);
    EXPECT_FLOAT_EQ(input.pointers().dragThreshold(), 20);
    input.SetDpi(0);  // unknown: keep what we had
    EXPECT_FLOAT_EQ(input.pointers().dragThreshold(), 20);
}

}  // namespace
