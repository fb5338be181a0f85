// The level classes are declared once, in their components; the Tiled
// project's object types, the guide's table and the defaults a map leaves
// out all come from that list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/app/HeadlessHost.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/LevelListConfig.h"
#include "game/gameplay/level/LevelClass.h"
#include "game/gameplay/level/LevelMapLoader.h"
#include "game/gameplay/level/Replay.h"
#include "game/gameplay/level/TiledProject.h"
#include "game/gameplay/mechanisms/DragMove.h"
#include "game/gameplay/mechanisms/PlayerCollision.h"
#include "game/gameplay/mechanisms/SpringShrink.h"
#include "game/gameplay/mechanisms/Trigger.h"
#include "game/levels/MapFixture.h"
#include "support/LogCapture.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as they are on disk, which the exact comparisons below depend on. A
// file that cannot be opened gives an empty string, so it shows up as a mismatch in the caller.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The comparison is byte for byte, so indentation and member order count too. After a change to a
// level class the file is written anew by the command in the message, not edited by hand.
TEST(LevelClasses, TheShippedObjectTypesAreTheDeclaredOnes) {
    EXPECT_EQ(ReadText(fs::path(TRAPWISE_ASSETS_DIR) / "Levels" / "objecttypes.json"),
              LevelClass::TiledTypesText())
        << "regenerate it: trapwise --write-tiled-types assets/Levels/objecttypes.json";
}

// The table is looked for as one unbroken piece of text: the prose around it may change freely,
// but a single altered space in a row makes the search fail.
TEST(LevelClasses, TheGuidesTableIsTheDeclaredOne) {
    std::string guide = ReadText(fs::path(TRAPWISE_SOURCE_DIR) / "docs" / "LEVELS.md");
    EXPECT_NE(guide.find(LevelClass::GuideTable()), std::string::npos)
        << "docs/LEVELS.md's class table must read:\n"
        << LevelClass::GuideTable();
}

// The list must not be empty, or the loops below would pass without checking a thing. A new
// property type has to be added to the comparison here as well, since a name outside these eight
// fails.
TEST(LevelClasses, EveryDeclaredClassIsAComponentWithKnownTypes) {
    ASSERT_FALSE(LevelClass::All().empty());
    for (const LevelClass* c : LevelClass::All()) {
        SCOPED_TRACE(c->name());
        EXPECT_TRUE(engine::ComponentRegistry::Instance().Find(c->name()));
        for (const LevelProperty& p : c->properties()) {
            EXPECT_FALSE(p.about.empty()) << p.name;
            EXPECT_TRUE(p.type == "bool" || p.type == "int" || p.type == "float" ||
                        p.type == "string" || p.type == "file" || p.type == "object" ||
                        p.type == "Vec2" || p.type == "Vec3")
                << p.name << ": " << p.type;
        }
    }
}

// A copy of the game's assets whose maps leave out every property that
// equals what Tiled shows for its class.
class DefaultsLeftOut : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time in separate folders. What an
    // earlier process with the same id left is removed first, because fs::copy without an
    // overwrite option reports an error on files already there.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("trapwise-defaults-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::copy(TRAPWISE_ASSETS_DIR, root_, fs::copy_options::recursive);
    }
    // The error_code overload keeps a failed clean-up from throwing. The shared project is dropped
    // because the last run may have read it from the folder just deleted.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
        TiledProject::ResetShared();
    }
    // The data folder lies under root_ even for a host on the shipped assets, so TearDown removes
    // it with the rest. The name has to differ between hosts that must not share data.
    engine::HostOptions Options(const std::string& assets, const std::string& name) const {
        engine::HostOptions o;
        o.assetsDir = assets;
        o.dataDir = (root_ / ("data-" + name)).string();
        o.logToFile = false;
        return o;
    }
    // Removes the defaulted properties of one map; how many went.
    int Strip(const std::string& mapResource) {
        fs::path file = root_ / (mapResource + ".tmj");
        json map = json::parse(ReadText(file));
        std::string folder = fs::path(mapResource).parent_path().generic_string();
        int removed = 0;
        // A std::function because the lambda calls itself: a group layer holds its own "layers"
        // list.
        std::function<void(json&)> layers = [&](json& list) {
            for (json& layer : list) {
                if (layer.contains("layers")) layers(layer["layers"]);
                if (layer.contains("objects"))
                    for (json& o : layer["objects"]) StripObject(o, folder, removed);
            }
        };
        layers(map["layers"]);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a host reads it.
        std::ofstream(file, std::ios::binary) << map.dump(1);
        return removed;
    }
    static void StripObject(json& o, const std::string& folder, int& removed) {
        const LevelClass* cls = LevelClass::Find(o.value("type", o.value("class", "")));
        if (!cls || !o.contains("properties")) return;
        json kept = json::array();
        for (const json& p : o["properties"]) {
            // Stays false for a name the class does not declare, so such a property is kept. Value
            // and type must both match what Tiled shows; the right value under another type is
            // kept too.
            bool isDefault = false;
            for (const LevelProperty& d : cls->properties())
                if (d.name == p.value("name", "")) {
                    json shown = LevelClass::TiledProperty(d, folder);
                    isDefault = shown["value"] == p["value"] && shown["type"] == p["type"];
                }
            if (isDefault)
                ++removed;
            else
                kept.push_back(p);
        }
        o["properties"] = kept;
    }

    fs::path root_;
};

// Each level is played twice with the same recorded solution, from the shipped maps and from the
// stripped copy. A default read differently from what Tiled shows would change the outcome or the
// number of steps.
TEST_F(DefaultsLeftOut, AMapWithoutItsDefaultsPlaysExactlyLikeOneWritingThemOut) {
    LogCapture log;
    std::vector<std::shared_ptr<const LevelConfig>> levels;
    {
        // This host lives just long enough to read the list; the shared pointers in levels keep
        // the configs alive after it is gone.
        engine::HeadlessHost probe(Options(TRAPWISE_ASSETS_DIR, "probe"));
        auto list = LevelListConfig::LoadResource(LevelRunner::kLevelListPath);
        ASSERT_TRUE(list);
        levels = list->levelList;
        levels.push_back(LevelConfig::LoadResource("Levels/Example/example"));
    }
    int removed = 0;
    for (const auto& level : levels) removed += Strip(level->levelTemplate);
    // With next to nothing removed, both runs would play the same maps and the comparison would
    // prove nothing.
    ASSERT_GT(removed, 100) << "the shipped maps write their defaults out";

    for (const auto& level : levels) {
        SCOPED_TRACE(level->name);
        struct Run {
            LevelOutcome outcome;
            uint64_t steps = 0;
        } runs[2];
        const std::string roots[2] = {TRAPWISE_ASSETS_DIR, root_.string()};
        for (int i = 0; i < 2; ++i) {
            engine::HeadlessHost host(Options(roots[i], level->name + std::to_string(i)));
            // Both are dropped after the host for this root exists and before the level loads.
            // Otherwise the second run could be served the first run's maps from the cache and be
            // compared with itself.
            TiledProject::ResetShared();
            engine::Resources::ClearCache();
            Replay replay;
            ASSERT_TRUE(Replay::Load(LevelRunner::SolutionFile(*level), replay));
            runs[i].outcome = LevelRunner::PlayHeadless(host, level, replay, &runs[i].steps);
        }
        // Without this, two runs failing in the same way would count as equal.
        EXPECT_EQ(runs[0].outcome, LevelOutcome::Success);
        EXPECT_EQ(runs[1].outcome, runs[0].outcome);
        EXPECT_EQ(runs[1].steps, runs[0].steps);
    }
}

}  // namespace

namespace {

// What Tiled shows is what the game reads: a class's defaults for what the
// map leaves out, and a declared vector saved by Tiled's command line
// without its type still takes the vector's defaults for its other members.
class LevelClassDefaults : public MapFixture {};

TEST_F(LevelClassDefaults, LeftOutPropertiesAndUntypedVectorsReadAsTiledShowsThem) {
    LogCapture log;
    // The property says "class" but not which one, and gives x alone. The declaration of
    // DragMove's rb has to supply both the type and y, which makes (2, 0).
    json untyped = {{"name", "rb"}, {"type", "class"}, {"value", {{"x", 2}}}};
    WriteMap(
        "defaults",
        json::array(
            {MapFixture::Rect(1, "Plate", "Trigger", 0, 0, 100, 100),
             MapFixture::Rect(2, "Crate", "DragMove", 200, 0, 100, 100, json::array({untyped})),
             MapFixture::Rect(3, "Snap", "PlayerCollision, SpringShrink", 400, 0, 100, 100)}));
    LevelProblems problems("Levels/defaults.tmj", true);
    LevelLoadOptions options;
    options.rootClass = "";
    engine::GameObject* root =
        LevelMapLoader::Load(world(), "Levels/defaults", nullptr, problems, options);
    ASSERT_TRUE(root) << (problems.empty() ? "" : problems.lines().front());
    // The missing type must be filled in silently, as rb is a declared property.
    EXPECT_EQ(log.Count("saved without its class"), 0);

    auto* trigger = root->GetComponentInChildren<Trigger>();
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->triggerBehaviorNum, 1) << "fires on the first entry, as Tiled shows";
    EXPECT_EQ(trigger->tags, std::vector<std::string>{"Player"});
    auto* area = trigger->gameObject()->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->isTrigger()) << "a Trigger is a trigger area without ticking isTrigger";

    auto* drag = root->GetComponentInChildren<DragMove>();
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->rb, engine::Vec2(2, 0));

    // Several classes: the components take their defaults, the object its own.
    auto* collision = root->GetComponentInChildren<PlayerCollision>();
    ASSERT_TRUE(collision);
    EXPECT_EQ(collision->triggerBehaviorNum, 1);
    auto* spring = collision->gameObject()->GetComponent<SpringShrink>();
    ASSERT_TRUE(spring);
    // Neither class on this object has a property written in the map, so the force comes entirely
    // from the declaration.
    EXPECT_EQ(spring->force, engine::Vec2(0, 1700));
    EXPECT_TRUE(collision->gameObject()->activeSelf()) << "objectActive is SpringShrink's alone";
}

}  // namespace
