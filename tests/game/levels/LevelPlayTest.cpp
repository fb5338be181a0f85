// Levels played the way `--level`, `--record` and `--replay` play them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/HeadlessHost.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputSystem.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/LevelListConfig.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/level/LevelControls.h"
#include "game/gameplay/mechanisms/DragMove.h"
#include "game/gameplay/mechanisms/StartSetObjectActive.h"
#include "game/levels/MapFixture.h"
#include "support/LogCapture.h"

using nlohmann::json;

namespace {

// Frames in these tests are exactly this long, so a loop can count frames where a replay counts
// fixed steps.
constexpr double kStep = double(engine::Time::kFixedDeltaTime);

// The suffix picks a data folder under the system's temporary directory, such as
// trapwise-levels-retry, which keeps the hosts of different tests from sharing one.
engine::HostOptions RealAssets(const std::string& data) {
    engine::HostOptions o;
    o.assetsDir = TRAPWISE_ASSETS_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / ("trapwise-levels-" + data)).string();
    o.logToFile = false;
    return o;
}

// Every level the game ships must be winnable: its recorded solution, played
// with nobody at the controls, reaches Success. So must the designers' example.
TEST(LevelSolutions, EveryShippedLevelReplaysToSuccess) {
    LogCapture log;
    // LoadResource takes only a resource path and no host, so this host is constructed first and
    // stays alive while the list and its levels are read. It is never booted.
    engine::HeadlessHost probe(RealAssets("list"));
    auto list = LevelListConfig::LoadResource(LevelRunner::kLevelListPath);
    ASSERT_TRUE(list) << "the level list must load";
    ASSERT_FALSE(list->levelList.empty());
    // The vector is copied so that the example can be appended without touching the loaded list;
    // the level configs themselves stay shared.
    auto levels = list->levelList;
    auto example = LevelConfig::LoadResource("Levels/Example/example");
    ASSERT_TRUE(example);
    levels.push_back(example);
    for (const auto& level : levels) {
        SCOPED_TRACE(level->name);
        // The ASSERTs in this loop end the whole test at the first level that lacks a map or a
        // solution. The EXPECT on the outcome does not, so one lost level still lets the others be
        // played.
        ASSERT_FALSE(level->levelTemplate.empty()) << "the level asset must load";
        std::string file = LevelRunner::SolutionFile(*level);
        ASSERT_FALSE(file.empty())
            << "no solution: record one with trapwise --level N --record FILE";
        Replay replay;
        ASSERT_TRUE(Replay::Load(file, replay));
        // A new host for each level means no world or object of the previous one can influence the
        // run.
        engine::HeadlessHost host(RealAssets(level->name));
        uint64_t steps = 0;
        EXPECT_EQ(LevelRunner::PlayHeadless(host, level, replay, &steps), LevelOutcome::Success)
            << file << " ran " << steps << " steps";
    }
}

// A level is first drawn after the frame that builds it: by then what its
// Starts hide is hidden (level 27's real flag gave the trick away for a
// frame) and the rails of its blocks are laid.
TEST(LevelFirstFrame, IsDrawnAsItsStartsLeaveIt) {
    LogCapture log;
    engine::HeadlessHost probe(RealAssets("first-frame"));
    auto list = LevelListConfig::LoadResource(LevelRunner::kLevelListPath);
    ASSERT_TRUE(list);
    // These totals keep the test from passing on nothing: if no level held either component, both
    // inner loops would be skipped without a failure.
    int hidden = 0, rails = 0;
    for (const auto& level : list->levelList) {
        SCOPED_TRACE(level->name);
        engine::HeadlessHost host(RealAssets(level->name));
        // With no events in it, this replay gives the level no input at all.
        Replay still;
        LevelSession* s = nullptr;
        host.Boot([&](engine::World& w) { s = LevelRunner::Boot(w, level, &still, nullptr); });
        ASSERT_TRUE(s);
        // Just one frame is run, since it must both build the level and run its Starts. A second
        // frame would conceal an object that is hidden one frame late.
        host.Frame(kStep);
        ASSERT_TRUE(s->level());
        engine::GameObject* root = s->level()->gameObject();
        // The true argument is needed to find components on inactive objects too: one that has
        // switched its own object off is the very case to check.
        for (auto* start : root->GetComponentsInChildren<StartSetObjectActive>(true)) {
            EXPECT_EQ(start->gameObject()->activeSelf(), start->active)
                << start->gameObject()->name();
            hidden += !start->active;
        }
        for (auto* block : root->GetComponentsInChildren<DragMove>(true)) {
            EXPECT_TRUE(block->rail()) << block->gameObject()->name() << " has no rail yet";
            ++rails;
        }
    }
    EXPECT_GT(hidden, 0) << "no level hides anything at its start any more";
    EXPECT_GT(rails, 0) << "no level has a block to drag any more";
}

// Gives each test the example level. The host used to load it is gone when SetUp returns, while
// the shared pointer keeps the config for the hosts that the tests make themselves.
class LevelPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::HeadlessHost probe(RealAssets("example"));
        config = LevelConfig::LoadResource("Levels/Example/example");
        ASSERT_TRUE(config);
    }
    // With a replay the session is driven by its events; with a null replay and a record it takes
    // live input and writes it down. Both go in as pointers and are used while frames run, so
    // declare them before the host, which then dies first.
    LevelSession* Boot(engine::HeadlessHost& host, const Replay* replay, Replay* record) {
        LevelSession* s = nullptr;
        host.Boot([&](engine::World& w) { s = LevelRunner::Boot(w, config, replay, record); });
        return s;
    }
    // Needs a built level: level() can still be null after Boot, until frames have run.
    static engine::Vec3 PlayerPosition(LevelSession* s) {
        return s->level()->Player()->transform().position();
    }

    // As a member it is constructed before SetUp and destroyed after the test body, so it outlives
    // the probe and each test's hosts.
    LogCapture log;
    std::shared_ptr<const LevelConfig> config;
};

// The example's trick: walking on without the jump ends on the spikes.
TEST_F(LevelPlay, RunningIntoTheTrapFailsOnce) {
    Replay run;
    // Right goes down at step 1 and no later event releases it, so the character keeps walking
    // until the trap ends the try, with up to step 400 for that to happen.
    run.Add({1, ReplayEvent::Kind::RightDown, {}});
    run.endStep = 400;
    engine::HeadlessHost host(RealAssets("trap"));
    EXPECT_EQ(LevelRunner::PlayHeadless(host, config, run), LevelOutcome::Failure);
}

// A try after a try plays as the first did: the last try's character, left
// standing on the start, must not shove the new one aside (the checker's
// runs and R in the window restart this way).
TEST_F(LevelPlay, ARetryStartsWhereTheFirstTryDid) {
    Replay still;
    still.endStep = 40;
    // Both tries share this host and session. With a new host for the second, nothing would be
    // left of the first try to get in its way.
    engine::HeadlessHost host(RealAssets("retry"));
    LevelSession* s = Boot(host, &still, nullptr);
    ASSERT_TRUE(s);
    // Makes a callback that stores the position at each call. Capturing the reference parameter by
    // reference binds to the caller's vector, so the callback stays valid after this lambda has
    // returned.
    auto at = [](std::vector<engine::Vec3>& out) {
        return [&out](LevelSession& l) {
            out.push_back(PlayerPosition(&l));
            return true;
        };
    };
    std::vector<engine::Vec3> first, again;
    LevelRunner::PlayAgain(host, *s, still, nullptr, at(first));
    LevelRunner::PlayAgain(host, *s, still, nullptr, at(again));
    // Emptiness and equal length are asserted first because back() and the indexing below rely on
    // them.
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(again.size(), first.size());
    // Sideways position is compared at every sample, so a shove that is later undone still fails.
    // Height is compared only at the end, once the character has come to rest.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(again[i].x, first[i].x) << "shoved sideways at step " << i + 1;
    EXPECT_EQ(again.back(), first.back()) << "come to rest elsewhere";
}

// A replay names its level and map; a listed level is played as the list
// has it (its setting too), any other map as the map alone.
TEST_F(LevelPlay, AReplayPlaysItsListedLevelInItsSetting) {
    engine::HeadlessHost host(RealAssets("setting"));
    auto list = LevelListConfig::LoadResource(LevelRunner::kLevelListPath);
    ASSERT_TRUE(list);
    // The loop does not stop at a match, so this ends up as the last listed level outside the
    // default setting. Settings are compared by address, not by content.
    std::shared_ptr<const LevelConfig> dusk;
    for (const auto& level : list->levelList)
        if (level && level->setting != &LevelSetting::Default()) dusk = level;
    ASSERT_TRUE(dusk) << "some listed level is not in the meadow";
    struct Case {
        std::string level, map;
        const LevelSetting* setting;
    } const cases[] = {{dusk->name, dusk->levelTemplate, dusk->setting},
                       {dusk->name, "Levels/Example/example", &LevelSetting::Default()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        Replay replay;
        replay.level = c.level;
        replay.map = c.map;
        std::string error;
        // The level number is 0, so the choice has to come from the level and map written in the
        // replay.
        auto chosen = LevelRunner::ChooseLevel(0, &replay, error);
        ASSERT_TRUE(chosen) << error;
        EXPECT_EQ(chosen->levelTemplate, c.map);
        EXPECT_EQ(chosen->setting, c.setting);
    }
}

// What the keyboard did, recorded, plays back to the very same place: the
// replay is keyed to fixed steps, not to frames or wall time.
TEST_F(LevelPlay, AKeyboardRecordingReplaysExactly) {
    // These three outlive the block below, whose host is destroyed before the replaying host is
    // made, so only the recording and the results pass from one run to the other.
    Replay record;
    engine::Vec3 recorded;
    uint64_t steps = 0;
    {
        engine::HeadlessHost host(RealAssets("record"));
        LevelSession* s = Boot(host, nullptr, &record);
        auto& input = host.world().System<engine::InputSystem>();
        struct Press {
            int frame;
            SDL_Scancode key;
            bool down;
        };
        // Walks right from frame 3 to 60 with a jump at 40, then left from 61 to 90 with a jump at
        // 70. The first half uses D and Space, the second the arrows, so both sets of keys are
        // recorded.
        const Press presses[] = {{3, SDL_SCANCODE_D, true},       {40, SDL_SCANCODE_SPACE, true},
                                 {41, SDL_SCANCODE_SPACE, false}, {60, SDL_SCANCODE_D, false},
                                 {61, SDL_SCANCODE_LEFT, true},   {70, SDL_SCANCODE_UP, true},
                                 {71, SDL_SCANCODE_UP, false},    {90, SDL_SCANCODE_LEFT, false}};
        // Keys are fed before the frame runs, so that the frame already sees them.
        for (int frame = 0; frame < 120; ++frame) {
            for (const Press& p : presses)
                if (p.frame == frame) p.down ? input.KeyDown(p.key) : input.KeyUp(p.key);
            host.Frame(kStep);
        }
        recorded = PlayerPosition(s);
        steps = s->step();
    }
    using K = ReplayEvent::Kind;
    // Two presses and two releases of a direction plus two jumps make the six events expected at
    // least.
    ASSERT_GE(record.events.size(), 6u);
    EXPECT_EQ(record.events.front().kind, K::RightDown);
    EXPECT_EQ(std::count_if(record.events.begin(), record.events.end(),
                            [](const ReplayEvent& e) { return e.kind == K::Jump; }),
              2);
    EXPECT_NE(recorded.x, 1.85f) << "the recording moved the character";

    Replay replay;
    std::string error;
    // The recording goes through its text form and back, so this also checks that writing and
    // parsing lose nothing the run depends on.
    ASSERT_TRUE(Replay::Parse(record.ToText(), replay, error)) << error;
    engine::HeadlessHost host(RealAssets("replay"));
    LevelSession* s = Boot(host, &replay, nullptr);
    for (int frame = 0; frame < 120; ++frame) host.Frame(kStep);
    // Positions can be compared only at the same step, so the step counts have to agree first.
    ASSERT_EQ(s->step(), steps);
    EXPECT_EQ(PlayerPosition(s), recorded);
}

// Pointer presses replay at world points, through the camera, onto scene
// objects: here a block dragged two units right and then past its limit.
class PointerReplay : public MapFixture {};

TEST_F(PointerReplay, DragsAMovableBlockAtTheRecordedWorldPoints) {
    LogCapture log;  // a bare asset root: no sounds, no panels
    // The fixture's root gets only the scenes from the real assets; the map itself is written
    // below.
    std::filesystem::copy(std::filesystem::path(TRAPWISE_ASSETS_DIR) / "Scenes", root_ / "Scenes",
                          std::filesystem::copy_options::recursive);
    // Point supplies the common fields of a map object; its point marker is then swapped for a
    // polygon, which makes the object a 1000 by 800 area. The map names it as cameraConfiner by
    // its id, 1.
    json bounds = Point(1, "Bounds", "", 0, 0);
    bounds.erase("point");
    bounds["polygon"] = json::array({{{"x", 0}, {"y", 0}},
                                     {{"x", 1000}, {"y", 0}},
                                     {{"x", 1000}, {"y", 800}},
                                     {{"x", 0}, {"y", 800}}});
    // The x of 3 is how far right the block may go from where it starts: 4.5 + 3 = 7.5.
    json rb = {{"name", "rb"},
               {"type", "class"},
               {"propertytype", "Vec2"},
               {"value", {{"x", 3}, {"y", -1}}}};
    // Map rectangles are given by corner and size, at 100 map units to a world unit. The block at
    // 400, 350 with size 100 has its centre at 450, 400, which is 4.5, 4.0 in the world, the point
    // of the first press.
    WriteMap(
        "drag",
        json::array({bounds, Rect(2, "Block", "DragMove", 400, 350, 100, 100, json::array({rb}))}),
        json::array({Prop("cameraConfiner", "object", 1)}));
    auto config = std::make_shared<LevelConfig>();
    config->name = "drag";
    config->levelTemplate = "Levels/drag";
    using K = ReplayEvent::Kind;
    Replay replay;
    replay.Add({5, K::PointerDown, {4.5f, 4.0f}});
    replay.Add({6, K::PointerDrag, {5.5f, 4.0f}});
    replay.Add({7, K::PointerDrag, {6.5f, 4.0f}});
    replay.Add({8, K::PointerUp, {6.5f, 4.0f}});
    // The second press must hit the block where the first drag left it, around 6.5. The drag then
    // asks for six more units, of which only one remains before the limit.
    replay.Add({12, K::PointerDown, {6.5f, 4.0f}});
    replay.Add({13, K::PointerDrag, {12.5f, 4.0f}});
    replay.Add({14, K::PointerUp, {12.5f, 4.0f}});
    replay.endStep = 20;
    LevelSession* s = nullptr;
    host_->Boot([&](engine::World& w) { s = LevelRunner::Boot(w, config, &replay, nullptr); });
    engine::GameObject* block = nullptr;
    float afterFirst = 0;
    for (int frame = 0; frame < 25; ++frame) {
        host_->Frame(kStep);
        // The level is not there until some frame has built it, so the block is looked up after
        // each frame until found.
        if (!block && s->level()) block = s->level()->gameObject()->Find("Objects/Block");
        // Step 10 lies between the release at step 8 and the next press at step 12, so this is
        // where the first drag alone put the block.
        if (s->step() == 10) afterFirst = block->transform().position().x;
    }
    ASSERT_TRUE(block);
    EXPECT_NEAR(afterFirst, 6.5f, 1e-3f) << "moved with the pointer, from where it was pressed";
    EXPECT_NEAR(block->transform().position().x, 7.5f, 1e-3f) << "held at its right edge (4.5 + 3)";
}

// A control the level takes away answers no input, as its hidden button
// would not; one it leaves (or gives back) works. Else a solution could
// jump where the game screen has no jump button.
class TakenControls : public MapFixture {};

TEST_F(TakenControls, ATakenControlAnswersNoInput) {
    LogCapture log;  // a bare asset root: no sounds, no panels
    std::filesystem::copy(std::filesystem::path(TRAPWISE_ASSETS_DIR) / "Scenes", root_ / "Scenes",
                          std::filesystem::copy_options::recursive);
    using K = ReplayEvent::Kind;
    struct Case {
        const char* behaviour;
        K input;
        bool horizontal;  // else the jump's height is measured
    } const cases[] = {{"SetJumpActiveBehavior", K::Jump, false},
                       {"SetMoveRightActiveBehavior", K::RightDown, true},
                       {"SetMoveLeftActiveBehavior", K::LeftDown, true}};
    json bounds = Point(1, "Bounds", "", 0, 0);
    bounds.erase("point");
    bounds["polygon"] = json::array({{{"x", 0}, {"y", 0}},
                                     {{"x", 1000}, {"y", 0}},
                                     {{"x", 1000}, {"y", 800}},
                                     {{"x", 0}, {"y", 800}}});
    // The player's lower edge, 600 + 100, meets the ground's top at 700, so it starts out standing
    // and is able to jump. Its groundPoint is object 4, the feet, placed on that same edge and
    // parented to the player.
    json player =
        Rect(3, "Player", "PlayerController", 465, 600, 70, 100,
             json::array({Prop("body", "string", "Dynamic"), Prop("freezeRotation", "bool", true),
                          Prop("friction", "float", 0.0), Prop("gravityScale", "float", 2.0),
                          Prop("groundLayer", "string", "Ground"), Prop("groundPoint", "object", 4),
                          Prop("jumpForce", "float", 550.0), Prop("layer", "string", "Player"),
                          Prop("moveSpeed", "float", 5.0), Prop("tag", "string", "Player")}));
    json feet = Point(4, "Feet", "", 500, 700, json::array({Prop("parent", "object", 3)}));
    json ground =
        Rect(2, "Ground", "", 0, 700, 1000, 100, json::array({Prop("layer", "string", "Ground")}));
    for (const Case& c : cases) {
        // The given run is the control for the taken one: it proves that the same input does move
        // this player on this map, so standing still can only come from the control being taken.
        for (bool active : {false, true}) {
            SCOPED_TRACE(std::string(c.behaviour) + (active ? " given" : " taken"));
            // All runs write into the same root, so each map needs a name of its own.
            std::string name = std::string("controls_") + c.behaviour + (active ? "_on" : "_off");
            WriteMap(
                name,
                json::array({bounds, ground, player, feet,
                             Point(5, "Control", c.behaviour, 100, 100,
                                   json::array({Prop("active", "bool", active)})),
                             Point(6, "Start", "StartTriggerBehaviors", 100, 200,
                                   json::array({Prop("behavior1", "object", 5)}))}),
                json::array({Prop("cameraConfiner", "object", 1), Prop("player", "object", 3)}));
            auto config = std::make_shared<LevelConfig>();
            config->name = name;
            config->levelTemplate = "Levels/" + name;
            Replay replay;
            // The input is pressed once and never released. The replay ends at step 40, past the
            // 30 frames run below, so its end does not cut the movement short.
            replay.Add({10, c.input, {}});
            replay.endStep = 40;
            engine::HostOptions options;
            options.assetsDir = root_.string();
            options.dataDir = (root_ / "data").string();
            options.logToFile = false;
            engine::HeadlessHost host(options);
            LevelSession* s = nullptr;
            host.Boot(
                [&](engine::World& w) { s = LevelRunner::Boot(w, config, &replay, nullptr); });
            engine::Vec3 start{}, farthest{};
            for (int frame = 0; frame < 30; ++frame) {
                host.Frame(kStep);
                if (!s->level()) continue;
                engine::Vec3 p = s->level()->Player()->transform().position();
                // Step 9 is the last one before the input, so the position here is the baseline
                // for what the input does.
                if (s->step() == 9) start = farthest = p;
                // Keeps the farthest point reached, not the last one: a jump that has already
                // landed still counts with its full height. Sideways distance is absolute, so left
                // and right are measured alike.
                if (s->step() > 9 &&
                    (c.horizontal ? std::abs(p.x - start.x) > std::abs(farthest.x - start.x)
                                  : p.y > farthest.y))
                    farthest = p;
            }
            ASSERT_TRUE(s->level()) << "the map must load";
            float moved = c.horizontal ? std::abs(farthest.x - start.x) : farthest.y - start.y;
            if (active)
                EXPECT_GT(moved, 0.5f);
            else
                EXPECT_LT(moved, 0.01f);
        }
    }
}

}  // namespace
