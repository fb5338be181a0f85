/*
 * Checks that a frame calls the callbacks a component type overrides, inherited ones included. The
 * static_asserts pin the mask derived from each type at compile time; the test then runs one frame
 * and compares the names the components append to the shared list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

class Updates : public Component {
  public:
    void Update() override { heard.push_back("Updates.Update"); }
};
// Declares nothing itself: its base's Update must still run.
class InheritsUpdate : public Updates {};
class LatePhysics : public Updates {
  public:
    void FixedUpdate() override { heard.push_back("LatePhysics.FixedUpdate"); }
    void LateUpdate() override { heard.push_back("LatePhysics.LateUpdate"); }
};
// Start has no part in the mask, so overriding it still gives 0.
class Quiet : public Component {
  public:
    void Start() override {}
};

static_assert(Component::DeclaredCallbacks<Quiet>() == 0);
static_assert(Component::DeclaredCallbacks<Updates>() == Component::kUpdate);
static_assert(Component::DeclaredCallbacks<InheritsUpdate>() == Component::kUpdate);
static_assert(Component::DeclaredCallbacks<LatePhysics>() ==
              (Component::kFixedUpdate | Component::kUpdate | Component::kLateUpdate));

}  // namespace

// The walks skip what a type does not declare, and nothing that it declares
// through a base.
TEST(FrameWalk, CallsWhatEachTypeDeclaresInOrder) {
    heard.clear();
    World world;
    GameObject* o = world.CreateObject("o");
    o->AddComponent<Quiet>();
    o->AddComponent<InheritsUpdate>();
    o->AddComponent<LatePhysics>();
    world.Frame(Time::kFixedDeltaTime);
    // One fixed step of time gives one FixedUpdate. The two Updates come from InheritsUpdate and
    // LatePhysics, both through their base, and LateUpdate follows them.
    EXPECT_EQ(heard, (std::vector<std::string>{"LatePhysics.FixedUpdate", "Updates.Update",
                                               "Updates.Update", "LatePhysics.LateUpdate"}));
    EXPECT_EQ(o->GetComponent<Quiet>()->callbacks(), 0u);
}
