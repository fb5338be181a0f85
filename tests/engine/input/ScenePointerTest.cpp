/*
 * Sends screen positions through the input system and checks which scene object answers, with a
 * real camera and physics shapes doing the hit test. The fixture sets up the camera and physics
 * world, Box adds a shape whose probe writes to the shared log, and Tap plays a press and a
 * release. The tests then compare the log's exact order, or the event data the probe kept.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// The real scene path: main camera, physics point query, trigger areas.
// The camera sees 10 units of height on the 1080 x 1920 reference screen, so
// the screen centre is the world origin and 192 px are one unit.
class ScenePointerTest : public ::testing::Test {
  protected:
    ScenePointerTest() {
        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        world.System<PhysicsWorld>();
    }
    GameObject* Box(const char* name, Vec3 at, bool trigger, bool probe = true) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
        if (probe) o->AddComponent<PointerProbe>(&log);
        return o;
    }
    void Tap(Vec2 down, Vec2 up) {
        input.PointerDown(0, down);
        // The frame in between lets the press be handled at its own position before the pointer
        // jumps to the release position.
        world.Frame(kFrame);
        input.PointerUp(0, up);
        world.Frame(kFrame);
    }
    World world;
    InputSystem& input = world.System<InputSystem>();
    std::vector<std::string> log;
    const Vec2 centre{540, 960};
};

TEST_F(ScenePointerTest, PressOnATriggerAreaReachesItsComponent) {
    GameObject* lever = Box("Lever", {0, 0, 0}, true);
    Tap(centre, centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Lever:Down", "Lever:Up", "Lever:Click"}));
    const PointerEventData& d = lever->GetComponent<PointerProbe>()->last;
    EXPECT_NEAR(d.worldPosition.x, 0, 1e-4);
    EXPECT_NEAR(d.worldPosition.y, 0, 1e-4);
}

TEST_F(ScenePointerTest, ReleaseOutsideStillReachesThePressedObject) {
    Box("Lever", {0, 0, 0}, true);
    // Pixel (10, 10) is about (-2.76, 4.95) in the world, clear of the lever: Up still goes to the
    // pressed object, but no Click follows.
    Tap(centre, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"Lever:Down", "Lever:Up"}));
}

TEST_F(ScenePointerTest, TopMostShapeTakesThePress) {
    Box("Back", {0, 0, 1}, false);
    // Both shapes cover the centre and the lower z wins. Being a trigger does not let the press
    // fall through to the solid shape behind.
    Box("Front", {0, 0, -1}, true);
    Box("Aside", {2, 0, 0}, false);
    Tap(centre, centre);
    // 384 px right of the centre is world x = 2, the middle of Aside.
    Tap(centre + Vec2(2 * 192, 0), centre + Vec2(2 * 192, 0));
    Tap({10, 10}, {10, 10});  // nothing there
    EXPECT_EQ(log, (std::vector<std::string>{"Front:Down", "Front:Up", "Front:Click", "Aside:Down",
                                             "Aside:Up", "Aside:Click"}));
}

TEST_F(ScenePointerTest, DragFollowsTheWorldPoint) {
    GameObject* crate = Box("Crate", {0, 0, 0}, false);
    input.PointerDown(0, centre);
    world.Frame(kFrame);
    // Screen y grows downwards, so taking 192 px off moves up: pixel (732, 768) is world (1, 1).
    input.PointerMove(0, centre + Vec2(192, -192));  // one unit right, one up
    world.Frame(kFrame);
    const PointerEventData& d = crate->GetComponent<PointerProbe>()->last;
    EXPECT_TRUE(d.dragging);
    EXPECT_NEAR(d.worldPosition.x, 1, 1e-3);
    EXPECT_NEAR(d.worldPosition.y, 1, 1e-3);
}

TEST_F(ScenePointerTest, NoMainCameraMeansNoSceneHits) {
    Box("Lever", {0, 0, 0}, true);
    world.Destroy(world.Find("Main Camera"));
    world.Frame(kFrame);
    Tap(centre, centre);
    EXPECT_TRUE(log.empty());
}

}  // namespace
