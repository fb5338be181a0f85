/*
 * Writes small Tiled maps into the fixture's folder, loads them into its world and compares the
 * objects built, or the problem line given instead, with what the map said. Maps that load come
 * first: shapes, component fields, references, labels and tile layers, where 100 pixels make one
 * world unit and y is flipped. Broken maps follow: wrong references, wrong types, garbled JSON and
 * numbers out of range, which must end in a reported problem or, for the garbled ones, at least in
 * no crash. A probe component registered here gives these maps a class with a field of each kind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/Layers.h"
#include "game/gameplay/level/LevelLimits.h"
#include "game/gameplay/level/LevelMapLoader.h"
#include "game/gameplay/mechanisms/SetTileLayerEnableBehavior.h"
#include "game/levels/MapFixture.h"

using nlohmann::json;

// Reads one field of each kind a level component has.
class LevelProbe : public engine::Component {
  public:
    float number = 0;
    engine::Vec3 target;
    engine::GameObject* ref = nullptr;
    std::vector<engine::Component*> probeList;

    // The chain stops at the first field that fails, so one bad value gives one problem line. A
    // field the map leaves out must still count as read: the object "Second" below has no
    // properties and has to load. The list is filled from numbered properties, probe1 and probe2,
    // not from one called probeList.
    bool Deserialize(engine::FieldReader& r) override {
        return r.Read("number", number) && r.Read("target", target) && r.Read("ref", ref) &&
               r.ReadComponents("probeList", probeList);
    }
};
// Registration is what lets a map object name "LevelProbe" as its class.
TRAPWISE_REGISTER_COMPONENT(LevelProbe)

namespace {

constexpr float kEps = 1e-4f;

class LevelMapLoaderTest : public MapFixture {
  protected:
    // Starts a fresh problem list for each call, so a test that loads several maps sees the lines
    // of the last one only. The result is null when the level was refused; the reason is then in
    // problems.
    engine::GameObject* Load(const std::string& name) {
        problems = LevelProblems(TiledMapReader_File(name), true);
        LevelLoadOptions options;
        options.rootClass = "";
        return LevelMapLoader::Load(world(), "Levels/" + name, nullptr, problems, options);
    }
    // The path as problem lines print it, relative to the assets folder and with the extension,
    // while the loader itself takes the resource name without one.
    static std::string TiledMapReader_File(const std::string& name) {
        return "Levels/" + name + ".tmj";
    }

    LevelProblems problems{""};
};

TEST_F(LevelMapLoaderTest, ShapesBecomeObjectsInWorldUnitsWithYUp) {
    LogCapture log;  // the picture is not there
    // Width and height are zero because a polygon's extent comes from its points, which are
    // relative to the object's x and y.
    json polygon = Rect(3, "Ramp", "", 300, 300, 0, 0);
    polygon["polygon"] =
        json::array({{{"x", 0}, {"y", 0}}, {{"x", 100}, {"y", 0}}, {{"x", 0}, {"y", 100}}});
    json ellipse =
        Rect(4, "Ball", "", 500, 0, 100, 100, json::array({Prop("body", "string", "Dynamic")}));
    ellipse["ellipse"] = true;
    // Not square on purpose: with equal sides, a mix-up of width and height during the turn would
    // go unseen.
    json turned = Rect(5, "Turned", "", 0, 0, 200, 100);
    turned["rotation"] = 90;
    // Feet names object 1 as its parent although both lie in the same flat list; the link is by id
    // and not by nesting.
    WriteMap("shapes",
             json::array({
                 Rect(1, "Block", "", 100, 200, 200, 100,
                      json::array({Prop("tag", "string", "Dead"), Prop("layer", "string", "Ground"),
                                   Prop("isTrigger", "bool", true),
                                   Prop("sprite", "file", "../Art/block.svg")})),
                 Rect(2, "Ghost", "", 0, 0, 100, 100,
                      json::array(
                          {Prop("collider", "bool", false), Prop("objectActive", "bool", false)})),
                 polygon,
                 ellipse,
                 turned,
                 Point(6, "Feet", "", 150, 300, json::array({Prop("parent", "object", 1)})),
             }));
    engine::GameObject* root = Load("shapes");
    ASSERT_TRUE(root) << problems.lines().front();
    EXPECT_EQ(root->name(), "shapes");

    engine::GameObject* block = root->Find("Objects/Block");
    ASSERT_TRUE(block);
    // Tiled places a rectangle by its top-left corner, the engine object sits at the centre: x is
    // (100 + 200 / 2) / 100 = 2, and y is (800 - (200 + 100 / 2)) / 100 = 5.5.
    EXPECT_NEAR(block->transform().position().x, 2.0f, kEps);
    EXPECT_NEAR(block->transform().position().y, 5.5f, kEps);  // 8 tiles high; y flipped
    EXPECT_EQ(block->tag(), "Dead");
    EXPECT_EQ(block->layer(), Layers::Ground);
    auto* box = block->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), (engine::Vec2{2, 1}));
    auto* sprite = block->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size, (engine::Vec2{2, 1})) << "a picture fills its rectangle";
    EXPECT_EQ(sprite->sprite().path(), "Art/block");

    engine::GameObject* ghost = root->Find("Objects/Ghost");
    EXPECT_FALSE(ghost->activeSelf());
    // With "collider" false no shape of any kind may be added, so the lookup is for the base
    // class.
    EXPECT_EQ(ghost->GetComponent<engine::Collider2D>(), nullptr);

    engine::GameObject* ramp = root->Find("Objects/Ramp");
    // A polygon object stays at its own origin instead of a centre: 300 / 100 = 3 and (800 - 300)
    // / 100 = 5.
    EXPECT_NEAR(ramp->transform().position().x, 3.0f, kEps);
    EXPECT_NEAR(ramp->transform().position().y, 5.0f, kEps);
    auto* poly = ramp->GetComponent<engine::PolygonCollider2D>();
    ASSERT_TRUE(poly);
    // The points remain relative to the object, and the flip applies to them as well: 100 pixels
    // down becomes y = -1.
    EXPECT_EQ(poly->points(), (std::vector<engine::Vec2>{{0, 0}, {1, 0}, {0, -1}}));

    engine::GameObject* ball = root->Find("Objects/Ball");
    auto* circle = ball->GetComponent<engine::CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_NEAR(circle->radius(), 0.5f, kEps);
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);

    // Tiled turns clockwise about the top-left corner.
    engine::GameObject* turnedObj = root->Find("Objects/Turned");
    // The centre lies 100 right of and 50 below the corner. A clockwise quarter turn moves it to
    // 50 left and 100 below, which is x = -0.5 and y = (800 - 100) / 100 = 7. The engine counts
    // angles the other way round, hence -90.
    EXPECT_NEAR(turnedObj->transform().position().x, -0.5f, kEps);
    EXPECT_NEAR(turnedObj->transform().position().y, 7.0f, kEps);
    EXPECT_NEAR(turnedObj->transform().rotation(), -90.0f, kEps);

    engine::GameObject* feet = block->Find("Feet");
    ASSERT_TRUE(feet) << "a parent property makes it a child";
    // These are world positions: being a child of Block must not shift the point away from where
    // it was drawn, (150, 300) in the map.
    EXPECT_NEAR(feet->transform().position().x, 1.5f, kEps);
    EXPECT_NEAR(feet->transform().position().y, 5.0f, kEps);
}

// What each component reads: "Type.field" over "field", and only for that
// type; what the shape sets over any property; a picture's fill under them.
TEST_F(LevelMapLoaderTest, ComponentsReadTheirOwnFieldsOverSharedOnes) {
    LogCapture log;  // the picture is not there
    // The radius of 9 contradicts the drawn circle of 100 pixels, to show which of the two is
    // used.
    json ball = Rect(3, "Ball", "", 600, 0, 100, 100, json::array({Prop("radius", "float", 9)}));
    ball["ellipse"] = true;
    // Block sets sortingOrder twice, plain and with the type in front, and carries an isTrigger
    // meant for a collider type it does not have. Plain has the picture alone and shows what the
    // loader fills in by itself.
    WriteMap("fields",
             json::array({Rect(1, "Block", "", 0, 0, 200, 100,
                               json::array({Prop("sprite", "file", "../Art/block.svg"),
                                            Prop("sortingOrder", "int", 3),
                                            Prop("SpriteRenderer.sortingOrder", "int", 5),
                                            Prop("CircleCollider2D.isTrigger", "bool", true),
                                            Prop("drawMode", "string", "Tiled")})),
                          Rect(2, "Plain", "", 300, 0, 200, 100,
                               json::array({Prop("sprite", "file", "../Art/block.svg")})),
                          ball}));
    engine::GameObject* root = Load("fields");
    ASSERT_TRUE(root) << problems.lines().front();
    auto* block = root->Find("Objects/Block")->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->sortingOrder, 5);
    // The map's drawMode replaces the Sliced that a picture gets when the map says nothing, as
    // Plain shows below.
    EXPECT_EQ(block->drawMode, engine::SpriteRenderer::DrawMode::Tiled);
    EXPECT_FALSE(root->Find("Objects/Block")->GetComponent<engine::BoxCollider2D>()->isTrigger())
        << "another type's field is not this one's";
    auto* plain = root->Find("Objects/Plain")->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->drawMode, engine::SpriteRenderer::DrawMode::Sliced);
    EXPECT_EQ(plain->size, (engine::Vec2{2, 1}));
    auto* circle = root->Find("Objects/Ball")->GetComponent<engine::CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_NEAR(circle->radius(), 0.5f, kEps) << "the shape's size wins";
}

// Object properties hold plain ids, and the field that reads one decides what it means: an object,
// its position or one of its components.
TEST_F(LevelMapLoaderTest, ReferencesNameObjectsComponentsListsAndPoints) {
    json label = Rect(5, "Label", "", 0, 0, 300, 50);
    label["text"] = {{"text", "Hello"}, {"pixelsize", 40}};
    // The polygon the camera keeps inside is named by the map.
    json bounds = Rect(4, "Bounds", "", 100, 100, 0, 0);
    bounds["polygon"] =
        json::array({{{"x", 0}, {"y", 0}}, {{"x", 800}, {"y", 0}}, {{"x", 800}, {"y", 600}}});
    // probe2 is written before probe1 so that the list order can be seen to follow the numbers and
    // not the order in the file. Id 3 is used twice, once for a reference field and once for a
    // position field.
    WriteMap(
        "refs",
        json::array({Rect(1, "Probe", "LevelProbe", 0, 0, 100, 100,
                          json::array({Prop("number", "float", 2.5), Prop("ref", "object", 3),
                                       Prop("target", "object", 3), Prop("probe2", "object", 2),
                                       Prop("probe1", "object", 4)})),
                     Rect(2, "Second", "LevelProbe, ObjectActiveBehavior", 0, 0, 100, 100),
                     Point(3, "Spot", "", 450, 250), bounds, label}),
        json::array({Prop("cameraConfiner", "object", 4)}));
    engine::GameObject* root = Load("refs");
    ASSERT_TRUE(root) << problems.lines().front();
    auto* probe = root->Find("Objects/Probe")->GetComponent<LevelProbe>();
    EXPECT_EQ(probe->number, 2.5f);
    EXPECT_EQ(probe->ref, root->Find("Objects/Spot"));
    // The point at (450, 250) becomes (4.5, (800 - 250) / 100) = (4.5, 5.5).
    EXPECT_NEAR(probe->target.x, 4.5f, kEps) << "a position field takes the point's position";
    EXPECT_NEAR(probe->target.y, 5.5f, kEps);
    // Checked with ASSERT because the two lines below index into the list.
    ASSERT_EQ(probe->probeList.size(), 2u);
    EXPECT_EQ(probe->probeList[0],
              root->Find("Objects/Bounds")->GetComponent<engine::PolygonCollider2D>())
        << "an object without a class means the shape it was given";
    EXPECT_EQ(probe->probeList[1], root->Find("Objects/Second")->GetComponent<LevelProbe>())
        << "an object with classes means its first";

    auto* labelObj = root->Find("Objects/Label Canvas/Label");
    ASSERT_TRUE(labelObj) << "a text object is a label on a canvas of its own";
    auto* text = labelObj->GetComponent<engine::Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_FALSE(text->raycastTarget) << "the label must not take taps meant for the level";
    auto* labelCanvas = root->Find("Objects/Label Canvas")->GetComponent<engine::Canvas>();
    ASSERT_TRUE(labelCanvas);
    // The viewport is set by hand and the canvas refreshed at once, so the scale can be read
    // without running a frame.
    world().System<engine::UiSystem>().SetViewport({0, 0, 540, 960});
    labelCanvas->Refresh();
    EXPECT_NEAR(labelCanvas->scaleFactor(), 0.5f, kEps)
        << "the label keeps its place and size in the screens' units at any window size";

    auto* camera = root->Find("Objects/Bounds")->GetComponent<engine::PolygonCollider2D>();
    EXPECT_FALSE(camera->enabled()) << "the camera's polygon must not collide";
    // The object moves to the origin and its points take up the offset, so the points can be read
    // as level coordinates directly.
    EXPECT_EQ(camera->transform().position(), (engine::Vec3{0, 0, 0}));
    // Drawn at (100, 100), the first point is (1, 7) in units. The second is 800 pixels to the
    // right, (9, 7), and the third another 600 down, (9, 1).
    EXPECT_EQ(camera->points(), (std::vector<engine::Vec2>{{1, 7}, {9, 7}, {9, 1}}))
        << "its points stay where they were drawn, in level units";
}

// One layer covers the whole path: tile numbers, flipped rows, collision per tile, visibility, the
// tag, and an object that only stands in for the layer.
TEST_F(LevelMapLoaderTest, TileLayersAreSolidWhenSaidAndStandInObjectsJoinThem) {
    json data = json::array();
    // The layer is 10 wide and 8 high, so indices 70 to 79 are the bottom row. It is filled with
    // tile 1 except at index 75, column 5, which holds tile 2; the rows above are empty.
    for (int i = 0; i < 80; ++i) data.push_back(i >= 70 ? (i == 75 ? 2 : 1) : 0);
    // With firstgid 1, the numbers 1 and 2 in the data are this tileset's tiles 0 and 1. The
    // decoration flag sits on id 1, so it concerns the tile at column 5.
    json tileset = {
        {"firstgid", 1},
        {"name", "t"},
        {"image", "../Art/tiles.png"},
        {"tilewidth", 100},
        {"tileheight", 100},
        {"columns", 2},
        {"tilecount", 2},
        {"tiles",
         json::array(
             {{{"id", 1}, {"properties", json::array({Prop("decoration", "bool", true)})}}})}};
    json ground = {
        {"type", "tilelayer"},
        {"id", 1},
        {"name", "Ground"},
        {"width", 10},
        {"height", 8},
        {"data", data},
        {"visible", false},
        {"properties", json::array({Prop("solid", "bool", true), Prop("tag", "string", "Water")})}};
    // Hide is a point without a shape; its tileLayer property says which layer its class belongs
    // on.
    WriteMap("tiles",
             json::array({Point(1, "Hide", "SetTileLayerEnableBehavior", 0, 0,
                                json::array({Prop("tileLayer", "string", "Ground"),
                                             Prop("enable", "bool", true)}))}),
             json::array(), json::array({ground}));
    // Tiled keeps tilesets in the map's list; put it there.
    {
        // The file WriteMap just wrote is read back, extended and written again. This has to
        // happen before Load, since the layer's tile numbers mean nothing without the tileset.
        auto doc = json::parse(std::ifstream(root_ / "Levels/tiles.tmj"));
        doc["tilesets"] = json::array({tileset});
        Write("Levels/tiles.tmj", doc.dump());
    }
    engine::GameObject* root = Load("tiles");
    ASSERT_TRUE(root) << problems.lines().front();
    engine::GameObject* layer = root->Find("Ground");
    auto* tiles = layer->GetComponent<engine::TileLayer>();
    ASSERT_TRUE(tiles);
    // The picture is given relative to the map, "../Art/tiles.png", and is stored as a resource
    // name: from the assets folder and without the extension.
    EXPECT_EQ(tiles->tileset, "Art/tiles");
    // Data value 1 minus firstgid 1 is tile 0. Data value 0 means no tile and becomes -1, as the
    // row above shows.
    EXPECT_EQ(tiles->Tile(0, 0), 0) << "the bottom row of the map is row 0";
    EXPECT_EQ(tiles->Tile(0, 1), -1);
    EXPECT_TRUE(tiles->solid(0, 0));
    EXPECT_FALSE(tiles->solid(5, 0)) << "a decoration tile never collides";
    EXPECT_FALSE(tiles->rendererEnabled()) << "a hidden layer is not drawn";
    // Hiding the layer affects drawing alone; a solid layer still gets its collider.
    EXPECT_TRUE(layer->GetComponent<engine::TilemapCollider2D>());
    EXPECT_EQ(layer->tag(), "Water");
    // The component is looked up on the layer and not on the object "Hide", because the loader
    // moves it there.
    auto* hide = layer->GetComponent<SetTileLayerEnableBehavior>();
    ASSERT_TRUE(hide) << "the stand-in object's class goes on the layer";
    EXPECT_TRUE(hide->enable);
}

struct BadMap {
    const char* what;
    json objects;
    const char* line;  // the one problem line expected
};

// Derives from the fixture and the parameter interface separately, so each BadMap runs with a
// world and a folder of its own.
class LevelMapLoaderErrors : public MapFixture, public ::testing::WithParamInterface<BadMap> {};

// Loads one faulty map and expects a null root, exactly the given line, and as many root objects
// in the world as before.
TEST_P(LevelMapLoaderErrors, GiveOneLineAndNoLevel) {
    const BadMap& c = GetParam();
    WriteMap("bad", c.objects);
    LogCapture log;
    // A frame runs before each of the two counts, so both are taken with the world in the same
    // state and objects whose removal waits for a frame are not counted.
    host_->Frame();
    const size_t rootsBefore = world().roots().size();
    LevelProblems problems("Levels/bad.tmj", true);
    LevelLoadOptions options;
    options.rootClass = "";
    EXPECT_EQ(LevelMapLoader::Load(world(), "Levels/bad", nullptr, problems, options), nullptr);
    // On failure the message shows the second line, as the first is the expected one. It is built
    // only when the check fails, so the index does not matter for a passing case.
    ASSERT_EQ(problems.size(), 1u)
        << c.what << ": " << (problems.empty() ? "" : problems.lines()[1]);
    EXPECT_EQ(problems.lines()[0], c.line);
    host_->Frame();
    EXPECT_EQ(world().roots().size(), rootsBefore) << "nothing of a failed level stays";
}

// Each map has a single fault, which keeps the expected output to one line. The lines name the
// object by name and id, or by id alone when the name is empty, and say "property" for what the
// loader checks itself and "field" for what a component reads.
INSTANTIATE_TEST_SUITE_P(
    Maps, LevelMapLoaderErrors,
    ::testing::Values(
        BadMap{"unknown class", json::array({MapFixture::Rect(7, "Spikes", "Nope", 0, 0, 10, 10)}),
               "Levels/bad.tmj: object 'Spikes (id 7)': property 'class': unknown class 'Nope'"},
        BadMap{"missing reference",
               json::array(
                   {MapFixture::Rect(7, "Plate", "LevelProbe", 0, 0, 10, 10,
                                     json::array({MapFixture::Prop("probe1", "object", 42)}))}),
               "Levels/bad.tmj: object 'Plate (id 7)': property 'probe1': the object 42 does not "
               "exist"},
        BadMap{"wrong type",
               json::array(
                   {MapFixture::Rect(7, "Plate", "LevelProbe", 0, 0, 10, 10,
                                     json::array({MapFixture::Prop("number", "string", "two")}))}),
               "Levels/bad.tmj: object 'Plate (id 7)': field 'number': expected a number"},
        BadMap{
            "no such tile layer",
            json::array(
                {MapFixture::Point(7, "", "SetTileLayerEnableBehavior", 0, 0,
                                   json::array({MapFixture::Prop("tileLayer", "string", "Sky")}))}),
            "Levels/bad.tmj: object '(id 7)': property 'tileLayer': no tile layer is named 'Sky'"},
        // Read past the end of the property once (found by the level-map fuzzer).
        BadMap{"tile layer property without a value",
               json::array({MapFixture::Point(
                   7, "", "", 0, 0, json::array({{{"name", "tileLayer"}, {"type", "string"}}}))}),
               "Levels/bad.tmj: object '(id 7)': property 'tileLayer': expected the name of a "
               "tile layer"},
        BadMap{"parent of itself",
               json::array({MapFixture::Point(
                   7, "Loop", "", 0, 0, json::array({MapFixture::Prop("parent", "object", 7)}))}),
               "Levels/bad.tmj: object 'Loop (id 7)': property 'parent': an object cannot move "
               "with itself "
               "or its own children"},
        BadMap{
            "two objects with one id",
            json::array({MapFixture::Point(7, "A", "", 0, 0), MapFixture::Point(7, "B", "", 0, 0)}),
            "Levels/bad.tmj: object 'B (id 7)': property 'id': another object has the same id"}));

// Members the JSON library would throw on, read by the map reader (an
// object's "point") and by the builder (a map property's "name").
TEST_F(LevelMapLoaderTest, ValuesOfAnotherTypeGiveOneLineAndNoLevel) {
    struct Case {
        const char* what;
        json objects;
        json mapProperties;
    };
    // Still a well-formed map object; only the member that should be a boolean holds text.
    json textPoint = Point(7, "P", "", 0, 0);
    textPoint["point"] = "yes";
    // The second case has no objects at all, so the fault can only come from the map's own
    // properties, where the name is a number.
    const Case cases[] = {
        {"object member", json::array({textPoint}), json::array()},
        {"map property name", json::array(),
         json::array({{{"name", 5}, {"type", "int"}, {"value", 1}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteMap("typed", c.objects, c.mapProperties);
        host_->Frame();
        const size_t rootsBefore = world().roots().size();
        EXPECT_EQ(Load("typed"), nullptr);
        ASSERT_EQ(problems.size(), 1u);
        // rfind with position 0 matches only at the start, so this is a test for the beginning of
        // the line. What follows the bracket is left open because it is not fixed here.
        EXPECT_EQ(problems.lines()[0].rfind("Levels/typed.tmj: a value has the wrong type (", 0),
                  0u)
            << problems.lines()[0];
        host_->Frame();
        EXPECT_EQ(world().roots().size(), rootsBefore) << "nothing of a failed level stays";
    }
}

// Covers a file that is there but cut off in the middle of its JSON, and one that does not exist.
// Both must give a null root and a single line.
TEST_F(LevelMapLoaderTest, UnreadableFilesAreReportedNotBuilt) {
    Write("Levels/broken.tmj", "{\"type\": \"map\", ");
    // "absent" has to come last: the check after the loop reads the problems of the final load.
    for (const char* name : {"broken", "absent"}) {
        problems = LevelProblems(TiledMapReader_File(name), true);
        EXPECT_EQ(LevelMapLoader::Load(world(), std::string("Levels/") + name, nullptr, problems),
                  nullptr);
        ASSERT_EQ(problems.size(), 1u);
    }
    EXPECT_NE(problems.lines()[0].find("map 'Levels/absent.tmj' not found"), std::string::npos);
}

}  // namespace

namespace {

// Maps broken by hand or by a tool: each gives a problem line or a level,
// never a crash.
TEST_F(LevelMapLoaderTest, GarbledMapsAreReportedOrBuiltNeverCrash) {
    LogCapture log;
    // Among them are a zero tile size, layers that are no list, negative sizes, text where tile
    // numbers belong, a tile number of 4000000000, which is past the range of a signed 32-bit int,
    // a tileset path leading out of the assets folder, and a document that is an array instead of
    // an object.
    const char* maps[] = {
        R"({"type": "map", "tilewidth": 0, "tileheight": 100})",
        R"({"type": "map", "tilewidth": 100, "tileheight": 100, "layers": 5})",
        R"({"type": "map", "tilewidth": 100, "tileheight": 100, "layers": [7, {"type": "tilelayer"}]})",
        R"({"type": "map", "tilewidth": 100, "tileheight": 100, "width": -3, "height": 2,
            "layers": [{"type": "tilelayer", "name": "G", "width": -3, "height": 2, "data": [1, 2]}]})",
        R"({"type": "map", "tilewidth": 100, "tileheight": 100, "width": 1, "height": 1,
            "layers": [{"type": "tilelayer", "name": "G", "width": 1, "height": 1, "data": ["a"]}]})",
        R"({"type": "map", "tilewidth": 100, "tileheight": 100, "width": 1, "height": 1,
            "layers": [{"type": "tilelayer", "name": "G", "width": 1, "height": 1, "data": [4000000000]}]})",
        R"({"type": "map", "tilewidth": 100, "tileheight": 100, "properties": {"player": 1},
            "layers": [{"type": "objectgroup", "objects": [{"id": "x", "x": "y", "polygon": [1, 2],
                        "properties": [{"name": 5}, {"type": "int"}, {"name": "tag", "type": "int", "value": 3}]}]}]})",
        R"({"type": "map", "tilewidth": 100, "tileheight": 100,
            "tilesets": [{"firstgid": 1, "source": "../../../../outside.tsj"}, {"firstgid": 9}]})",
        R"({"type": "map", "orientation": "isometric", "tilewidth": 100, "tileheight": 100})",
        R"([1, 2, 3])",
    };
    for (const char* text : maps) {
        SCOPED_TRACE(text);
        Write("Levels/garbled.tmj", text);
        problems = LevelProblems("Levels/garbled.tmj", true);
        engine::GameObject* root = Load("garbled");
        // Either result will do, but not silence: a null root without a problem line would leave
        // the map's designer with no reason.
        EXPECT_TRUE(root || !problems.empty());
        // A map that did load is taken out again, so levels do not pile up in the world from one
        // text to the next. The frame also gives a level that was built a chance to run.
        if (root) world().Destroy(root);
        host_->Frame();
    }
}

}  // namespace

namespace {

// Numbers no float, int or world can hold: each is one line naming the file,
// the object and the property, and no level; Box2D never sees them.
TEST_F(LevelMapLoaderTest, NumbersOutOfRangeAreReportedNotBuilt) {
    LogCapture log;
    // Each case changes one thing in a map that is otherwise valid, built anew for every round, so
    // the line can only come from that change.
    struct Case {
        const char* what;
        std::function<void(json& map)> edit;
        const char* line;
    };
    // The box in the object layer. The return type must be spelled out: a plain auto would return
    // a copy, and the edits would be lost.
    auto object = [](json& map) -> json& { return map["layers"][1]["objects"][0]; };
    // Two tiles of 100 pixels in two columns, so the valid tile ids are 0 and 1. Only the cases
    // that need a tileset put it into the map.
    const json kTileset = {{"firstgid", 1},    {"name", "t"},       {"image", "t.png"},
                           {"tilewidth", 100}, {"tileheight", 100}, {"columns", 2},
                           {"tilecount", 2}};
    // 1e39 is a valid double but above the largest float, about 3.4e38, so a plain conversion
    // could not hold it. 4294967296 is 2^32, which would become 0 in 32 bits. 5000 x 5000 passes
    // the limit of 10000 for each side, yet makes 25000000 tiles. Tile ids in the messages are the
    // number in the map minus firstgid: 70000 gives 69999 and gid 5 gives tile 4. When the id
    // itself is bad, the line names the object without one.
    const Case cases[] = {
        {"a body far away", [&](json& m) { object(m)["x"] = 1e39; },
         "Levels/nums.tmj: object 'Box (id 7)': property 'x': 1e+39 is out of range (-10000000 "
         "to 10000000)"},
        {"an object's id", [&](json& m) { object(m)["id"] = 1e300; },
         "Levels/nums.tmj: object 'Box': property 'id': 1e+300 is out of range (0 to "
         "2147483647)"},
        {"a point far away",
         [&](json& m) {
             json& o = object(m);
             o["properties"] = json::array();
             o["point"] = true;
             o["y"] = -1e39;
         },
         "Levels/nums.tmj: object 'Box (id 7)': property 'y': -1e+39 is out of range (-10000000 "
         "to 10000000)"},
        {"a polygon point",
         [&](json& m) {
             object(m)["polygon"] = {{{"x", 0}, {"y", 1e39}}};
         },
         "Levels/nums.tmj: object 'Box (id 7)': property 'y': 1e+39 is out of range (-10000000 "
         "to 10000000)"},
        {"a map wider than a double of ints", [](json& m) { m["width"] = 1e300; },
         "Levels/nums.tmj: property 'width': 1e+300 is out of range (0 to 10000)"},
        {"a layer 2^32 tiles wide", [](json& m) { m["layers"][0]["width"] = 4294967296ull; },
         "Levels/nums.tmj: layer 'Ground': property 'width': 4294967296 is out of range (0 to "
         "10000)"},
        {"a layer too big in all",
         [](json& m) {
             m["layers"][0]["width"] = 5000;
             m["layers"][0]["height"] = 5000;
         },
         "Levels/nums.tmj: layer 'Ground': property 'width': 5000 x 5000 tiles is more than the "
         "4000000 a layer may hold"},
        {"a tile number past 32 bits", [](json& m) { m["layers"][0]["data"][0] = 1e300; },
         "Levels/nums.tmj: layer 'Ground': property 'data': expected tile numbers: 1e+300 is out "
         "of range (0 to 4294967295)"},
        {"a tile object's gid", [&](json& m) { object(m)["gid"] = 1e300; },
         "Levels/nums.tmj: object 'Box (id 7)': property 'gid': 1e+300 is out of range (0 to "
         "4294967295)"},
        {"an infinite-looking float property",
         [&](json& m) { object(m)["properties"] = {MapFixture::Prop("number", "float", 1e39)}; },
         "Levels/nums.tmj: object 'Box (id 7)': field 'number': 1e+39 is out of range "
         "(-1000000000 to 1000000000)"},
        {"a class member",
         [&](json& m) {
             object(m)["properties"] = {
                 {{"name", "target"}, {"type", "class"}, {"value", {{"x", 1e39}}}}};
         },
         "Levels/nums.tmj: object 'Box (id 7)': field 'target': 1e+39 is out of range "
         "(-1000000000 to 1000000000)"},
        {"a tile past any tileset image",
         [&](json& m) {
             m["tilesets"] = json::array({kTileset});
             m["layers"][0]["data"][0] = 70000;
         },
         "Levels/nums.tmj: object 'Ground': field 'tiles': tile id 69999 is out of range (-1 to "
         "65535)"},
        {"a tile object past its tileset",
         [&](json& m) {
             m["tilesets"] = json::array({kTileset});
             object(m)["gid"] = 5;
         },
         "Levels/nums.tmj: object 'Box (id 7)': property 'gid': its tileset has no tile 4"},
        {"an opacity above one", [](json& m) { m["layers"][1]["opacity"] = 2; },
         "Levels/nums.tmj: layer 'Objects': property 'opacity': 2 is out of range (0 to 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A LevelProbe with a dynamic body, so the same object has float and position fields for
        // the property cases and would reach the physics if a bad position got through.
        json box = Rect(7, "Box", "LevelProbe", 100, 100, 100, 100,
                        json::array({Prop("body", "string", "Dynamic")}));
        // The order of the layers matters to the edits: index 0 is the tile layer "Ground" and
        // index 1 the object layer "Objects".
        json map = {{"type", "map"},
                    {"orientation", "orthogonal"},
                    {"width", 2},
                    {"height", 1},
                    {"tilewidth", 100},
                    {"tileheight", 100},
                    {"tilesets", json::array()},
                    {"layers",
                     {{{"type", "tilelayer"},
                       {"name", "Ground"},
                       {"width", 2},
                       {"height", 1},
                       {"data", {0, 0}}},
                      {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", {box}}}}}};
        // The edit works on the JSON before it is written, so the loader reads the number from the
        // file's text as it would from a real map.
        c.edit(map);
        Write("Levels/nums.tmj", map.dump());
        host_->Frame();
        // Counted anew for each case, after a frame, to show that a refused map leaves no root
        // object behind.
        const size_t rootsBefore = world().roots().size();
        EXPECT_EQ(Load("nums"), nullptr);
        ASSERT_EQ(problems.size(), 1u) << problems.lines()[1];
        EXPECT_EQ(problems.lines()[0], c.line);
        host_->Frame();
        EXPECT_EQ(world().roots().size(), rootsBefore);
    }
}

// The limit must stop the load with one line for the whole map, not one for each object above it.
TEST_F(LevelMapLoaderTest, AMapOfTooManyObjectsIsRefusedInOneLine) {
    std::string objects;
    // Five more than the limit, each with an id of its own from 1 up, so a repeated id cannot be
    // the reason for the refusal. The text is put together by hand as the smallest object the
    // reader needs: an id and the point flag.
    for (int i = 1; i <= LevelLimits::kMaxObjects + 5; ++i)
        objects += (i > 1 ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"point\":true}";
    Write("Levels/crowd.tmj",
          R"({"type": "map", "width": 10, "height": 8, "tilewidth": 100, "tileheight": 100,
              "layers": [{"type": "objectgroup", "name": "Objects", "objects": [)" +
              objects + "]}]}");
    EXPECT_EQ(Load("crowd"), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    // The line spells out 50000, so a change to LevelLimits::kMaxObjects needs a change here too.
    EXPECT_EQ(problems.lines()[0],
              "Levels/crowd.tmj: property 'objects': more than 50000 objects; the game loads "
              "maps of at most that many");
}

}  // namespace

namespace {

// A tileset entry naming a file that is there but is no tileset says what it
// is, instead of calling it missing.
TEST_F(LevelMapLoaderTest, ATilesetThatIsNoTilesetSaysWhatItIs) {
    // Valid JSON, so the file can be read and parsed; it just has nothing of a tileset in it.
    Write("Levels/notes.json", "{}");
    struct Case {
        const char* source;
        const char* line;
    };
    // Three different answers: the map naming itself, an existing file of another kind, and a file
    // that is not there. The first two repeat the name as the map wrote it, the last gives the
    // path it was resolved to, next to the map in Levels.
    const Case cases[] = {
        {"own.tmj",
         "Levels/own.tmj: property 'tilesets': tileset 'own.tmj' is this map itself; name a "
         "tileset file (.tsj)"},
        {"notes.json",
         "Levels/own.tmj: property 'tilesets': tileset 'notes.json' is not a tileset; tilesets "
         "are JSON files ending in .tsj"},
        {"gone.tsj", "Levels/own.tmj: tileset 'Levels/gone.tsj' not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Written again for each case under the same name, because the first case depends on the
        // source being equal to the map's own file name.
        Write("Levels/own.tmj", json({{"type", "map"},
                                      {"width", 1},
                                      {"height", 1},
                                      {"tilewidth", 100},
                                      {"tileheight", 100},
                                      {"tilesets", {{{"firstgid", 1}, {"source", c.source}}}},
                                      {"layers", json::array()}})
                                    .dump());
        EXPECT_EQ(Load("own"), nullptr);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems.lines()[0], c.line);
    }
}

}  // namespace
