#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Records every callback with the probe's name, in order.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Probe : public Component {
  public:
    Probe(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    void Awake() override { j_.Add(name_ + ".Awake"); }
    void OnEnable() override { j_.Add(name_ + ".OnEnable"); }
    void Start() override { j_.Add(name_ + ".Start"); }
    void FixedUpdate() override { j_.Add(name_ + ".FixedUpdate"); }
    void Update() override { j_.Add(name_ + ".Update"); }
    void LateUpdate() override { j_.Add(name_ + ".LateUpdate"); }
    void OnDisable() override { j_.Add(name_ + ".OnDisable"); }
    void OnDestroy() override { j_.Add(name_ + ".OnDestroy"); }

  private:
    Journal& j_;
    std::string name_;
};

constexpr double kOneStep = 0.02;

TEST(Lifecycle, CallbacksRunInFrameOrder) {
    Journal j;  // outlives the world, which still reports to it when it goes
    World w;
    w.CreateObject("a")->AddComponent<Probe>(j, "a");
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    w.Frame(kOneStep);
    EXPECT_EQ(j.Take(),
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, StartRunsBeforeTheFirstFixedStepOnlyOnce) {
    Journal j;  // outlives the world, which still reports to it when it goes
    World w;
    w.CreateObject("a")->AddComponent<Probe>(j, "a");
    j.Take();
    w.Frame(3 * kOneStep);
    auto lines = j.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "a.Start");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a.FixedUpdate"), 3);
    w.Frame(kOneStep);
    lines = j.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a.Start"), 0);
}

// A component added while the frame runs gets its Start (and its first
// updates) on the next frame.
class Spawner : public Component {
  public:
    Spawner(Journal& j) : j_(j) {}
    void Update() override {
        if (!spawned_) gameObject()->AddComponent<Probe>(j_, "late");
        spawned_ = true;
    }

  private:
    Journal& j_;
    bool spawned_ = false;
};

TEST(Lifecycle, ComponentAddedDuringFrameStartsNextFrame) {
    Journal j;  // outlives the world, which still reports to it when it goes
    World w;
    w.CreateObject("s")->AddComponent<Spawner>(j);
    w.Frame(kOneStep);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    w.Frame(kOneStep);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"late.Start", "late.FixedUpdate", "late.Update",
                                                  "late.LateUpdate"}));
}

// A tree built mid-frame and named by StartBeforeDrawn starts at that
// frame's end, with what its Starts add, so it is never drawn unstarted; its
// updates still wait for the next frame, and the rest keeps the usual rule.
class TreeSpawner : public Component {
  public:
    TreeSpawner(Journal& j) : j_(j) {}
    void Update() override {
        if (spawned_) return;
        spawned_ = true;
        GameObject* root = world().CreateObject("root");
        world().CreateObject("child", root)->AddComponent<Probe>(j_, "child");
        root->AddComponent<MakesAChild>(j_);
        world().StartBeforeDrawn(*root);
        world().CreateObject("other")->AddComponent<Probe>(j_, "other");
    }

  private:
    class MakesAChild : public Probe {
      public:
        MakesAChild(Journal& j) : Probe(j, "maker"), j_(j) {}
        void Start() override {
            Probe::Start();
            world().CreateObject("made", gameObject())->AddComponent<Probe>(j_, "made");
        }

      private:
        Journal& j_;
    };
    Journal& j_;
    bool spawned_ = false;
};

TEST(Lifecycle, ATreeNamedToStartBeforeDrawnStartsAtTheEndOfItsFrame) {
    Journal j;  // outlives the world, which still reports to it when it goes
    World w;
    w.CreateObject("s")->AddComponent<TreeSpawner>(j);
    w.Frame(kOneStep);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"child.Awake", "child.OnEnable", "maker.Awake",
                                                  "maker.OnEnable", "other.Awake", "other.OnEnable",
                                                  "child.Start", "maker.Start", "made.Awake",
                                                  "made.OnEnable", "made.Start"}));
    w.Frame(kOneStep);
    auto lines = j.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "child.Start"), 0);
    EXPECT_EQ(lines.front(), "other.Start");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "child.FixedUpdate"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "made.FixedUpdate"), 1);
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    Journal j;  // outlives the world, which still reports to it when it goes
    World w;
    GameObject* o = w.CreateObject("o");
    o->SetActive(false);
    o->AddComponent<Probe>(j, "p");
    w.Frame(kOneStep);
    EXPECT_TRUE(j.Take().empty());
    o->SetActive(true);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    o->SetActive(false);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"p.OnDisable"}));
}

TEST(Lifecycle, ParentDeactivationDisablesChildren) {
    Journal j;  // outlives the world, which still reports to it when it goes
    World w;
    GameObject* parent = w.CreateObject("parent");
    GameObject* child = w.CreateObject("child", parent);
    child->AddComponent<Probe>(j, "c");
    j.Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"c.OnEnable"}));
}

// The destroyed object keeps working until the end of the frame: something
// sent to it in the same frame still arrives.
class Receiver : public Component {
  public:
    int heard = 0;
    void Hear() { ++heard; }
};
class DestroyThenSend : public Component {
  public:
    Receiver* target = nullptr;
    void Update() override {
        world().Destroy(target->gameObject());
        target->Hear();
        sawLive = target->isActiveAndEnabled();
    }
    bool sawLive = false;
};

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal j;  // outlives the world, which still reports to it when it goes
    World w;
    auto* receiver = w.CreateObject("r")->AddComponent<Receiver>();
    w.CreateObject("r/probe")->AddComponent<Probe>(j, "rp");
    w.roots().back()->SetParent(receiver->gameObject());
    auto* sender = w.CreateObject("s")->AddComponent<DestroyThenSend>();
    sender->target = receiver;
    Ref<Receiver> ref(receiver);
    j.Take();
    w.Frame(kOneStep);
    EXPECT_TRUE(sender->sawLive);
    EXPECT_FALSE(ref);  // gone after the frame
    auto lines = j.Take();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "rp.OnDisable");
    EXPECT_EQ(lines.back(), "rp.OnDestroy");
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    Journal j;  // outlives the world, which still reports to it when it goes
    World w;
    GameObject* o = w.CreateObject("o");
    auto* p = o->AddComponent<Probe>(j, "p");
    o->AddComponent<Receiver>();
    j.Take();
    w.Destroy(p);
    w.Destroy(p);  // twice is harmless
    w.Frame(kOneStep);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_NE(o->GetComponent<Receiver>(), nullptr);
}

TEST(Lifecycle, TimeScaleZeroStopsFixedStepsButNotUpdates) {
    Journal j;  // outlives the world, which still reports to it when it goes
    World w;
    w.CreateObject("a")->AddComponent<Probe>(j, "a");
    w.Frame(kOneStep);
    j.Take();
    w.time().SetTimeScale(0);
    double before = w.time().time();
    for (int i = 0; i < 10; ++i) w.Frame(kOneStep);
    auto lines = j.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a.FixedUpdate"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a.Update"), 10);
    EXPECT_DOUBLE_EQ(w.time().time(), before);
    EXPECT_NEAR(w.time().unscaledTime(), 11 * kOneStep, 1e-9);
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    struct Case {
        double frame;
        int frames;
        float scale;
        uint64_t steps;
    };
    for (Case c : {Case{1 / 60.0, 60, 1, 50}, Case{0.02, 10, 0.5f, 5}, Case{0.05, 4, 1, 10},
                   Case{1.0, 1, 1, 12}}) {  // a 1 s hitch is cut to 0.25 s
        World w;
        w.time().SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) w.Frame(c.frame);
        EXPECT_EQ(w.time().fixedStepCount(), c.steps)
            << "frame " << c.frame << " scale " << c.scale;
    }
}

TEST(Lifecycle, AwakeHoldWaitsForTheLastRelease) {
    Journal j;  // outlives the world, which still reports to it when it goes
    World w;
    {
        World::AwakeHold outer(w);
        {
            World::AwakeHold inner(w);
            w.CreateObject("a")->AddComponent<Probe>(j, "a");
        }
        EXPECT_TRUE(j.lines.empty());
    }
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST(Lifecycle, WorldTeardownDestroysEverything) {
    Journal j;
    {
        World w;
        w.CreateObject("a")->AddComponent<Probe>(j, "a");
        j.Take();
    }
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

}  // namespace
