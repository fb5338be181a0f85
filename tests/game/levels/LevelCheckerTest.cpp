/*
 * Tests the level checker and the play rules: what a map must contain, whether its recorded
 * solution wins, what is drawn under the controls and whether a naive run can win. Helpers build
 * map objects as JSON, the fixtures write them out as files, and the checker reads those files.
 * Most results are compared word for word, so rewording a message means changing the text here.
 * Coordinates are map pixels, 100 to a tile, with y growing downwards. Tests that write a file
 * again under the same name clear the resource cache before reading it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/render/Camera.h"
#include "game/app/LevelChecker.h"
#include "game/app/LevelPlayRules.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/PlayerController.h"
#include "game/levels/MapFixture.h"

using nlohmann::json;

namespace {

// A triangle over 900 by 700 pixels. The object itself sits at the origin, and since a polygon's
// points count from their object, they are map positions as they stand.
json Polygon(int id) {
    json o = MapFixture::Rect(id, "Bounds", "", 0, 0, 0, 0);
    o["polygon"] =
        json::array({{{"x", 0}, {"y", 0}}, {{"x", 900}, {"y", 0}}, {{"x", 900}, {"y", 700}}});
    return o;
}
// Without a tag it has the class's, Player.
json Player(int id, const std::string& tag = "Player") {
    // An empty tag leaves the property out altogether, which is not the same as writing an empty
    // one.
    json props = json::array({MapFixture::Prop("body", "string", "Dynamic")});
    if (!tag.empty()) props.push_back(MapFixture::Prop("tag", "string", tag));
    return MapFixture::Rect(id, "Hero", "PlayerController", 100, 100, 80, 100, props);
}
// Starts 600 pixels to the right of the character, so one that falls straight down misses it.
json Finish(int id) {
    return MapFixture::Rect(id, "Flag", "GameFinish", 700, 100, 100, 100);
}
// Below the bounds, ten tiles past both sides.
json KillZone(int id, float left = -1000, float right = 1900) {
    // The top at 800 lies below the polygon's lowest corner at 700. The default sides are 0 - 1000
    // and 900 + 1000, just the ten tiles that the checker asks for; a left side of -200 gives only
    // two.
    json o = MapFixture::Rect(id, "Out of the level", "", left, 800, right - left, 100,
                              json::array({MapFixture::Prop("isTrigger", "bool", true),
                                           MapFixture::Prop("tag", "string", "Dead")}));
    return o;
}
// The character with one member changed: a broken map the checker must
// report, not crash on.
json PlayerWith(const char* member, json value) {
    json o = Player(1);
    o[member] = std::move(value);
    return o;
}
// The numbers are ids of objects in the same map; 0 leaves that property out.
json Refs(int player, int camera) {
    json p = json::array();
    if (player) p.push_back(MapFixture::Prop("player", "object", player));
    if (camera) p.push_back(MapFixture::Prop("cameraConfiner", "object", camera));
    return p;
}

// One map and the complete list of lines it must give, in order. An empty list means no complaint;
// `what` only labels a failure.
struct Needs {
    const char* what;
    json objects;
    json mapProperties;
    std::vector<std::string> lines;
};

class LevelCheckerNeeds : public MapFixture, public ::testing::WithParamInterface<Needs> {};

TEST_P(LevelCheckerNeeds, NamesWhatALevelLacks) {
    WriteMap("level", GetParam().objects, GetParam().mapProperties);
    EXPECT_EQ(LevelChecker::CheckNeeds("Levels/level"), GetParam().lines) << GetParam().what;
}

// Two rows have no kill area and yet expect no line about a fall: one names no bounds and the
// other names a box, so there is no polygon to measure from. 1e39 is a valid JSON number but more
// than a float can hold, so it has to be refused by its range. In the last row the bracketed text
// is the JSON library's own and can change with that library.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCheckerNeeds,
    ::testing::Values(
        Needs{"a complete level",
              json::array({Player(1), Finish(2), Polygon(3), KillZone(4)}),
              Refs(1, 3),
              {}},
        Needs{"a kill area too short to catch a run off the left edge",
              json::array({Player(1), Finish(2), Polygon(3), KillZone(4, -200)}),
              Refs(1, 3),
              {"Levels/level.tmj: map: nothing catches a fall out of the level: put a trigger "
               "area tagged Dead below the camera polygon, reaching 10 tiles past both its "
               "sides"}},
        Needs{"nothing named",
              json::array({Player(1), Polygon(3)}),
              json::array(),
              {"Levels/level.tmj: map: property 'player': no character: name the object of class "
               "PlayerController tagged Player",
               "Levels/level.tmj: map: no finish: no object has the class GameFinish",
               "Levels/level.tmj: map: property 'cameraConfiner': no camera polygon: name the "
               "polygon "
               "the camera keeps inside"}},
        Needs{
            "a finish whose animator was emptied (left out, it has the class's)",
            json::array({Player(1),
                         MapFixture::Rect(2, "Flag", "GameFinish", 700, 100, 100, 100,
                                          json::array({MapFixture::Prop("animator", "file", "")})),
                         Polygon(3), KillZone(4)}),
            Refs(1, 3),
            {"Levels/level.tmj: object 'Flag (id 2)': property 'animator': the class GameFinish "
             "needs it (its art, with a `Finish` state played on the win)"}},
        Needs{"a character tagged otherwise, bounds that are not a polygon",
              json::array({Player(1, "Hero"), Finish(2),
                           MapFixture::Rect(3, "Box", "", 0, 0, 10, 10)}),
              Refs(1, 3),
              {"Levels/level.tmj: object 'Hero (id 1)': property 'tag': the character needs the "
               "tag Player",
               "Levels/level.tmj: object 'Box (id 3)': property 'cameraConfiner': the camera's "
               "bounds must "
               "be a polygon"}},
        Needs{"a character past any world",
              json::array({PlayerWith("x", 1e39), Finish(2), Polygon(3), KillZone(4)}),
              Refs(1, 3),
              {"Levels/level.tmj: object 'Hero (id 1)': property 'x': 1e+39 is out of range "
               "(-10000000 to 10000000)"}},
        Needs{"a character whose point is a text",
              json::array({PlayerWith("point", "yes"), Finish(2), Polygon(3), KillZone(4)}),
              Refs(1, 3),
              {"Levels/level.tmj: a value has the wrong type ([json.exception.type_error.302] "
               "type must be boolean, but is string)"}}));

// On a copy of the game's assets, so a level plays with the game's scene
// around it and its solution can win.
class LevelCheckerRun : public MapFixture {
  protected:
    void SetUp() override {
        MapFixture::SetUp();
        CopyGameAssets();
    }
    void WriteLevel(const std::string& name, json objects, json mapProperties) {
        WriteMap(name, std::move(objects), std::move(mapProperties));
        Write("Levels/Config/" + name + ".json", "{\"levelTemplate\": \"Levels/" + name + "\"}");
    }
    // Nobody at the controls: the character drops where it stands.
    void WriteStandStill(const std::string& level) {
        // The input ends at step 20 but play goes on after it, which leaves the character time to
        // land on a finish or to fall out.
        Write("Levels/Solutions/" + level + ".replay",
              "trapwise-replay 1\nlevel " + level + "\nmap Levels/" + level + "\n20 end\n");
    }
    // Clearing the cache makes the next run read the list just written; the first test below
    // writes it twice and could otherwise get its seven levels again.
    void WriteList(const std::vector<std::string>& levels) {
        json list = json::array();
        for (const std::string& l : levels) list.push_back("Levels/Config/" + l);
        Write("Levels/LevelList.json", json{{"levelList", list}}.dump());
        engine::Resources::ClearCache();
    }
    // Runs the checker over the list; its output and exit status.
    std::pair<std::string, int> Run() {
        // The temporary file vanishes when it is closed. It has to be rewound before reading,
        // because writing leaves the position at its end.
        std::FILE* out = std::tmpfile();
        engine::HostOptions options;
        options.assetsDir = root_.string();
        options.dataDir = (root_ / "data").string();
        options.logToFile = false;
        int status = LevelChecker::Run(options, "Levels/LevelList", out);
        std::rewind(out);
        std::string text;
        // The result stays an int until it has been compared, so that EOF differs from every
        // possible byte.
        for (int c; (c = std::fgetc(out)) != EOF;) text += char(c);
        std::fclose(out);
        return {text, status};
    }
};

// The finish right under the character: it lands on it and wins.
json FinishBelow(int id) {
    // As wide as the polygon, with its top at 300. The character's feet start at 100 + 100 = 200,
    // so it drops one tile onto it.
    return MapFixture::Rect(id, "Flag", "GameFinish", 0, 300, 900, 100);
}
// Won by standing still, so won by any naive run: a breather, as it says.
json Breather(json props) {
    // Adds to its own copy, so the caller's properties stay as they were.
    props.push_back(MapFixture::Prop("breather", "string", "the finish is under the start"));
    return props;
}

// Each level but `good` has one problem, and the lines follow the order of the list. `bad` and
// `art` have no solution either, but only `unrecorded` is expected to be told so: the others are
// reported for what is wrong in the map. `good`, `untyped` and `misnamed` are won by standing
// still and carry the breather mark, or they would be named for that too.
TEST_F(LevelCheckerRun, ReportsEveryProblemOfEveryLevelAndFailsTheRun) {
    LogCapture log;
    WriteLevel("good", json::array({Player(1), FinishBelow(2), Polygon(3), KillZone(5)}),
               Breather(Refs(1, 3)));
    WriteStandStill("good");
    WriteLevel("bad",
               json::array({Player(1), Finish(2), Polygon(3), KillZone(5),
                            Rect(4, "Saw", "Sawblade", 0, 0, 9, 9)}),
               Refs(1, 3));
    // Missing art only logs in the game; the checker counts it.
    WriteLevel("art",
               json::array({Player(1), Finish(2), Polygon(3), KillZone(5),
                            Rect(4, "Art", "", 0, 0, 9, 9,
                                 json::array({Prop("sprite", "file", "../Art/missing.svg")}))}),
               Refs(1, 3));
    // Builds, but standing still drops the character past the finish.
    WriteLevel("lost", json::array({Player(1), Finish(2), Polygon(3), KillZone(5)}), Refs(1, 3));
    // The character falls past the finish into the kill area at 800. Step 155 in the expected text
    // comes out of the simulation, so a change to the fall or to how a loss plays out can move it.
    WriteStandStill("lost");
    WriteLevel("unrecorded", json::array({Player(1), FinishBelow(2), Polygon(3), KillZone(5)}),
               Refs(1, 3));
    // A class property saved without its type (Tiled's command line does so
    // without the project) that no class declares only warns in the game.
    WriteLevel(
        "untyped",
        json::array(
            {Player(1), FinishBelow(2), Polygon(3), KillZone(5),
             Rect(4, "Box", "", 0, 0, 9, 9,
                  json::array({{{"name", "reach"}, {"type", "class"}, {"value", {{"x", 1}}}}}))}),
        Breather(Refs(1, 3)));
    WriteStandStill("untyped");
    // A setting the game does not know plays in the meadow; still a problem
    // of the level asset, and its solution is still played.
    WriteLevel("misnamed", json::array({Player(1), FinishBelow(2), Polygon(3), KillZone(5)}),
               Breather(Refs(1, 3)));
    // Replaces the asset that WriteLevel has just written, so it must come after that call and
    // before the list clears the cache.
    Write("Levels/Config/misnamed.json",
          R"({"levelTemplate": "Levels/misnamed", "setting": "cavern"})");
    WriteStandStill("misnamed");
    WriteList({"good", "bad", "art", "lost", "unrecorded", "untyped", "misnamed"});
    auto [text, status] = Run();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(text,
              "Levels/bad.tmj: object 'Saw (id 4)': property 'class': unknown class 'Sawblade'\n"
              "Levels/art.tmj: Image 'Art/missing' not found (looked for .svg and .png); drawing a "
              "placeholder\n"
              "Levels/Solutions/lost.replay: the solution does not win: Failure at step 155 (its "
              "input ends at step 20); record it again\n"
              "Levels/unrecorded.tmj: no solution: play it with trapwise --level N --record "
              "Levels/Solutions/unrecorded.replay\n"
              "Levels/untyped.tmj: object 'Box (id 4)': property 'reach': saved without its "
              "class; members left out keep the component's own values\n"
              "Levels/Config/misnamed.json: field 'setting': unknown setting \"cavern\" (known: "
              "meadow, dusk, snow); playing it in the meadow\n"
              "check-levels: FAILED, 6 problems in 6 of 7 levels\n");

    // The same files with only the good level listed: the status must go back to 0, and the
    // summary has no failure in it.
    WriteList({"good"});
    auto [okText, okStatus] = Run();
    EXPECT_EQ(okStatus, 0);
    EXPECT_EQ(okText, "check-levels: 1 levels, no problems\n");
}

// A level 30 tiles wide and 12 high seen from its start: the camera rests on
// the polygon's bottom, so the lowest two tiles and a half are under the
// controls and the banner, the top tile and a half under the top bar.
class LevelPlayRulesRun : public LevelCheckerRun {
  protected:
    static json Wide(int id) {
        json o = MapFixture::Rect(id, "Bounds", "", 0, 0, 0, 0);
        o["polygon"] = json::array({{{"x", 0}, {"y", 0}},
                                    {{"x", 3000}, {"y", 0}},
                                    {{"x", 3000}, {"y", 1200}},
                                    {{"x", 0}, {"y", 1200}}});
        return o;
    }
    // The character on a floor along the bottom, the finish far right.
    static json Ground(json more) {
        // The character's feet, at 900 + 100, are level with the floor's top at 1000, so it starts
        // out standing. The kill area runs from -1000 to 4000, ten tiles past both sides of the
        // bounds. Ids 1, 3, 4 and 6 are taken, so the objects in `more` need others; Refs(1, 3)
        // counts on the first two.
        json objects = json::array(
            {MapFixture::Rect(1, "Hero", "PlayerController", 150, 900, 80, 100,
                              json::array({Prop("body", "string", "Dynamic")})),
             Wide(3),
             MapFixture::Rect(4, "Floor", "", 0, 1000, 3000, 200,
                              json::array({Prop("layer", "string", "Ground")})),
             MapFixture::Rect(
                 6, "Out of the level", "", -1000, 1300, 5000, 100,
                 json::array({Prop("isTrigger", "bool", true), Prop("tag", "string", "Dead")}))});
        for (json& o : more) objects.push_back(std::move(o));
        return objects;
    }
    static json Spikes(float x, float y) {
        // At y 940 the spikes end at 1000 and so rest on the floor. They have a sprite because the
        // rule tested with them is about what is drawn.
        return MapFixture::Rect(
            7, "Spikes", "", x, y, 200, 60,
            json::array({Prop("tag", "string", "Prick"), Prop("isTrigger", "bool", true),
                         Prop("sprite", "file", "../Art/Hazards/spikes.svg")}));
    }
    static json FinishAt(float x, float y) {
        return MapFixture::Rect(2, "Flag", "GameFinish", x, y, 100, 200);
    }
    std::shared_ptr<const LevelConfig> Level(const std::string& name, json objects,
                                             json props = Refs(1, 3)) {
        // Writes everything the checker needs and then loads the asset. One test uses the name
        // `clear` for four different maps, so without clearing the cache a later case could be
        // given an earlier map.
        WriteLevel(name, std::move(objects), std::move(props));
        WriteStandStill(name);
        engine::Resources::ClearCache();
        return LevelConfig::LoadResource("Levels/Config/" + name);
    }
    engine::HostOptions Options() const {
        engine::HostOptions options;
        options.assetsDir = root_.string();
        options.dataDir = (root_ / "data").string();
        options.logToFile = false;
        return options;
    }
};

TEST_F(LevelPlayRulesRun, NamesWhatIsDrawnUnderTheControlsOrTheTopBar) {
    struct Case {
        const char* what;
        json spikes;
        std::vector<std::string> lines;
    };
    // The rows at 940 differ only in x: the spikes at 400 are in view and get named, those at 2000
    // are not. What counts is the place on the screen, not the place in the map. Steps 1-170 go
    // well beyond the 20 steps of input, so the run is watched after its input ends.
    const Case cases[] = {
        {"on the floor under the jump button",
         Spikes(400, 940),
         {"Levels/clear.tmj: object 'Spikes (id 7)': drawn under the controls or the banner, "
          "outside the clear area, at steps 1-170 of the solution"}},
        {"in the middle of the screen", Spikes(300, 600), {}},
        {"up under the top bar",
         Spikes(300, 200),
         {"Levels/clear.tmj: object 'Spikes (id 7)': drawn under the top bar or the "
          "description, outside the clear area, at steps 1-170 of the solution"}},
        {"under the controls but out of view", Spikes(2000, 940), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto level = Level("clear", Ground(json::array({c.spikes, FinishAt(2800, 800)})));
        ASSERT_TRUE(level);
        std::vector<std::string> lines;
        // Standing still cannot reach the flag at 2800, yet no row expects a line about that; only
        // objects drawn in the wrong place are expected here.
        LevelChecker::CheckSolution(Options(), level, &lines);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(LevelPlayRulesRun, NaiveRunsThatWinAreNamedUnlessTheLevelIsABreather) {
    // A wall of one tile and a half: a jump at it clears it, walking does not.
    json wall = MapFixture::Rect(8, "Wall", "", 700, 850, 100, 150,
                                 json::array({Prop("layer", "string", "Ground")}));
    struct Case {
        const char* what;
        json objects;
        json props;
        std::vector<std::string> wins, losses;  // some of the runs that win, and that do not
    };
    // The first flag stands on a ledge whose underside, at 600, is four tiles above the floor, so
    // no run may win. In the second row the wall tells jumping from walking. In the third the flag
    // stands on the floor ahead, and walking right is enough.
    const Case cases[] = {
        {"a flag on a ledge out of reach",
         Ground(json::array(
             {FinishAt(600, 300), MapFixture::Rect(9, "Ledge", "", 500, 500, 300, 100)})),
         Refs(1, 3),
         {},
         {}},
        {"a wall before the flag",
         Ground(json::array({FinishAt(1200, 800), wall})),
         Refs(1, 3),
         {"hold right, jump at each obstacle", "hold right, jump every 30 steps"},
         {"hold right", "hold left, jump at each obstacle"}},
        {"the flag straight ahead",
         Ground(json::array({FinishAt(600, 800)})),
         Refs(1, 3),
         {"hold right", "hold right, jump every 4 steps"},
         {"hold left"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "naive" + std::to_string(n++);
        auto level = Level(name, c.objects, c.props);
        ASSERT_TRUE(level);
        std::vector<std::string> wins = LevelPlayRules::NaiveWins(Options(), level);
        for (const std::string& w : c.wins)
            EXPECT_NE(std::find(wins.begin(), wins.end(), w), wins.end()) << w;
        for (const std::string& l : c.losses)
            EXPECT_EQ(std::find(wins.begin(), wins.end(), l), wins.end()) << l;
        // The two lists name just some of the runs, so empty ones would check nothing; here an
        // empty `wins` is taken to mean that no run wins at all.
        if (c.wins.empty()) {
            EXPECT_EQ(wins, std::vector<std::string>{});
        }
        // The checker names the level unless it says it is a breather.
        std::vector<std::string> lines = LevelChecker::CheckNaiveRuns(Options(), level);
        // One line for the level, not one for each winning run: the wall row has at least two
        // winners and still gives a single line.
        EXPECT_EQ(lines.size(), c.wins.empty() ? 0u : 1u);
        // The same map with the breather mark must give no line. The mark is not held against a
        // level that no naive run wins, as the first row shows.
        auto breather = Level(name + "b", c.objects, Breather(c.props));
        EXPECT_EQ(LevelChecker::CheckNaiveRuns(Options(), breather), std::vector<std::string>{});
    }
}

// A rival that reaches the finish far ahead, out of view: the view goes to
// it, so the player sees why the level is lost.
TEST_F(LevelPlayRulesRun, ARivalWinningOutOfViewIsShown) {
    // Starts at 600, ahead of the player at 150, with its feet on the floor as well, and has 19
    // tiles to go to the flag at 2500. The map's `player` property still names object 1.
    json rival = MapFixture::Rect(
        10, "Rival", "PlayerController,OtherPlayerMoveBehavior", 600, 900, 70, 100,
        json::array({Prop("body", "string", "Dynamic"), Prop("tag", "string", "OtherPlayer"),
                     Prop("freezeRotation", "bool", true), Prop("move", "float", 1)}));
    auto level = Level("race", Ground(json::array({FinishAt(2500, 800), rival})));
    ASSERT_TRUE(level);
    engine::HeadlessHost host(Options());
    // Holds no input, only an end, so the player stays at the start and the rival alone can reach
    // the flag.
    Replay wait;
    wait.endStep = 600;
    bool shown = false;
    auto outcome = LevelRunner::PlayHeadless(host, level, wait, nullptr, [&](LevelSession& s) {
        engine::Camera* camera = engine::Camera::Main(s.world());
        engine::Rect view = camera->ViewRect();
        // (25.5, 3) is the middle of the flag in world units: x is (2500 + 50) / 100, and y,
        // counted up from the bottom, is (1200 - 900) / 100. Both conditions must hold in the same
        // call, and the result is kept, as the view may get there only late in the run.
        shown = shown || (s.level()->Player()->isDead() && view.Contains({25.5f, 3}));
        return true;
    });
    EXPECT_EQ(outcome, LevelOutcome::Failure);
    EXPECT_TRUE(shown);
}

}  // namespace
