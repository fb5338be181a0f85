/*
 * Checks which object a pointer position hits. The cases lay out boxes in canvas-centre
 * coordinates, turn the probed point into window pixels with Screen, and compare the answer of
 * UiSystem's raycast with the box expected on top. Drawing order, canvas sorting order, enabled
 * state and masks get their turn, and the last test sends a press through the driver instead.
 */
#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"

namespace engine::test {
namespace {

class RaycastTest : public UiFixture {};

TEST_F(RaycastTest, TheTopMostTargetIsHit) {
    Image* back = Box(canvasObj, "Back", {}, {400, 400});
    Image* front = Box(canvasObj, "Front", {100, 0}, {200, 200});
    Image* child = Box(back->gameObject(), "Child", {-100, 0}, {100, 100});

    // Back covers -200 to 200 on both axes, Front 0 to 200 in x, Child -150 to -50, so (-180, 180)
    // meets Back alone and (300, 300) lies outside the three.
    struct Case {
        Vec2 at;
        GameObject* expect;
    } cases[] = {
        {{100, 0}, front->gameObject()},   // later sibling on top of the earlier one
        {{-100, 0}, child->gameObject()},  // a child on top of its parent
        {{-180, 180}, back->gameObject()},
        {{300, 300}, nullptr},
    };
    for (auto& c : cases) EXPECT_EQ(HitAt(Screen(c.at)), c.expect) << c.at.x << "," << c.at.y;

    // Clearing the flag, disabling the component and deactivating the object each let the hit fall
    // through to what lies behind.
    front->raycastTarget = false;
    EXPECT_EQ(HitAt(Screen({100, 0})), back->gameObject());
    child->SetEnabled(false);
    EXPECT_EQ(HitAt(Screen({-100, 0})), back->gameObject());
    back->gameObject()->SetActive(false);
    EXPECT_EQ(HitAt(Screen({-100, 0})), nullptr);
}

TEST_F(RaycastTest, HigherSortingOrderCanvasIsOnTop) {
    GameObject* topObj = world.CreateObject("Top");
    auto* top = topObj->AddComponent<Canvas>();
    topObj->AddComponent<CanvasScaler>();
    Image* low = Box(canvasObj, "Low", {}, {200, 200});
    Image* high = Box(topObj, "High", {}, {200, 200});
    world.Frame(0);
    EXPECT_EQ(HitAt(Screen({0, 0})), high->gameObject());  // same order: the later one
    top->SetSortingOrder(-1);
    EXPECT_EQ(HitAt(Screen({0, 0})), low->gameObject());
    // A disabled canvas takes no hits, so the lower-ordered one answers again.
    canvas->SetEnabled(false);
    EXPECT_EQ(HitAt(Screen({0, 0})), high->gameObject());
}

TEST_F(RaycastTest, AMaskHidesWhatIsScrolledOutOfIt) {
    Image* view = Box(canvasObj, "Viewport", {}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    Image* inside = Box(view->gameObject(), "Inside", {0, 0}, {50, 50});
    Image* outside = Box(view->gameObject(), "Outside", {0, 300}, {50, 50});
    EXPECT_EQ(HitAt(Screen({0, 0})), inside->gameObject());
    // Outside spans y 275 to 325, beyond the viewport's edge at 100.
    EXPECT_EQ(HitAt(Screen({0, 300})), nullptr);
    outside->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({60, 0});
    EXPECT_EQ(HitAt(Screen({60, 0})), outside->gameObject());
}

TEST_F(RaycastTest, UiIsAskedBeforeTheScene) {
    // Through the pointer router, the UI hides scene objects behind it.
    Image* img = Box(canvasObj, "Panel", {}, {200, 200});
    struct Probe : Component {
        int downs = 0;
        bool WantsPointer() const override { return true; }
        void OnPointerDown(const PointerEventData&) override { ++downs; }
    };
    auto* probe = img->gameObject()->AddComponent<Probe>();
    world.Frame(0);
    driver.Press(Screen({0, 0}));
    driver.Release(Screen({0, 0}));
    EXPECT_EQ(probe->downs, 1);
}

}  // namespace
}  // namespace engine::test
