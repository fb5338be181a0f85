#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

using engine::Color;
using engine::FieldReader;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

namespace {

enum class Mood { Calm = 0, Angry = 1 };

class FieldReaderTest : public ::testing::Test {
  protected:
    FieldReader Reader(const json& fields) {
        return FieldReader(fields, "Prefabs/X.json", *obj_, [this](const json& ref) -> GameObject* {
            return ref.is_object() && ref.value("path", "?") == "" ? obj_ : nullptr;
        });
    }
    engine::World world_;
    GameObject* obj_ = world_.CreateObject("Panel");
};

TEST_F(FieldReaderTest, ReadsEveryFormAndLeavesAbsentFieldsAlone) {
    const json f = json::parse(R"({
        "f": 1.5, "fi": 2, "d": 0.25, "i": 7, "iFloat": 3.0, "b": true, "s": "txt",
        "v2": [1, 2], "v2o": {"x": 3}, "v3": [1, 2, 3], "v3short": [4, 5],
        "hex": "#ff000080", "hex6": "#00ff00", "rgb": [0.5, 0.5, 0.5],
        "pts": [[0, 0], {"x": 1, "y": 2}], "strs": ["a", "b"],
        "self": {"path": ""}, "none": null, "moodName": "Angry", "moodInt": 0})");
    FieldReader r = Reader(f);
    float fl = 0, fi = 0, absent = 9;
    double d = 0;
    int i = 0, iFloat = 0;
    bool b = false;
    std::string s;
    Vec2 v2, v2o{0, 8};
    Vec3 v3, v3short{0, 0, 6};
    Color hex, hex6, rgb{0, 0, 0, 0.5f};
    std::vector<Vec2> pts;
    std::vector<std::string> strs;
    GameObject* self = nullptr;
    GameObject* none = obj_;
    engine::Ref<GameObject> selfRef;
    Mood byName = Mood::Calm, byInt = Mood::Angry;
    auto names = {std::pair<std::string_view, Mood>{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
    EXPECT_TRUE(r.Read("f", fl) && r.Read("fi", fi) && r.Read("d", d) && r.Read("i", i) &&
                r.Read("iFloat", iFloat) && r.Read("b", b) && r.Read("s", s) && r.Read("v2", v2) &&
                r.Read("v2o", v2o) && r.Read("v3", v3) && r.Read("v3short", v3short) &&
                r.Read("hex", hex) && r.Read("hex6", hex6) && r.Read("rgb", rgb) &&
                r.Read("pts", pts) && r.Read("strs", strs) && r.Read("self", self) &&
                r.Read("self", selfRef) && r.Read("none", none) &&
                r.ReadEnum("moodName", byName, names) && r.ReadEnum("moodInt", byInt, names) &&
                r.Read("absent", absent));
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(fl, 1.5f);
    EXPECT_EQ(fi, 2.0f);
    EXPECT_EQ(d, 0.25);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(iFloat, 3);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "txt");
    EXPECT_EQ(v2, Vec2(1, 2));
    EXPECT_EQ(v2o, Vec2(3, 8)) << "a missing member keeps its value";
    EXPECT_EQ(v3, Vec3(1, 2, 3));
    EXPECT_EQ(v3short, Vec3(4, 5, 6));
    EXPECT_EQ(hex, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(hex6, (Color{0, 1, 0, 1}));
    EXPECT_EQ(rgb, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(pts, (std::vector<Vec2>{{0, 0}, {1, 2}}));
    EXPECT_EQ(strs, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(self, obj_);
    EXPECT_EQ(selfRef.get(), obj_);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(byName, Mood::Angry);
    EXPECT_EQ(byInt, Mood::Calm);
    EXPECT_EQ(absent, 9.0f);
}

TEST_F(FieldReaderTest, AWrongValueIsOneLineNamingFileObjectAndField) {
    struct Case {
        const char* json;
        std::function<bool(FieldReader&)> read;
        const char* what;
    };
    const Case cases[] = {
        {R"({"v": "1"})",
         [](FieldReader& r) {
             float x = 0;
             return r.Read("v", x);
         },
         "expected a number"},
        {R"({"v": 1.5})",
         [](FieldReader& r) {
             int x = 0;
             return r.Read("v", x);
         },
         "expected an integer"},
        {R"({"v": 3000000000})",
         [](FieldReader& r) {
             int x = 0;
             return r.Read("v", x);
         },
         "out of range"},
        // Numbers a float or an int cannot hold, or that no field means.
        {R"({"v": 1e+39})",
         [](FieldReader& r) {
             float x = 0;
             return r.Read("v", x);
         },
         "1e+39 is out of range (-1000000000 to 1000000000)"},
        {R"({"v": 1e+300})",
         [](FieldReader& r) {
             double x = 0;
             return r.Read("v", x);
         },
         "1e+300 is out of range"},
        {R"({"v": 1e+300})",
         [](FieldReader& r) {
             int x = 0;
             return r.Read("v", x);
         },
         "1e+300 is out of range (-2147483648 to 2147483647)"},
        {R"({"v": {"x": 1, "y": -1e+39}})",
         [](FieldReader& r) {
             Vec2 x;
             return r.Read("v", x);
         },
         "-1e+39 is out of range"},
        {R"({"v": [1, 2, 1e+39]})",
         [](FieldReader& r) {
             Vec3 x;
             return r.Read("v", x);
         },
         "1e+39 is out of range"},
        {R"({"v": [[0, 0], [1e+39, 0]]})",
         [](FieldReader& r) {
             std::vector<Vec2> x;
             return r.Read("v", x);
         },
         "point 1: 1e+39 is out of range"},
        {R"({"v": 4294967296})",
         [](FieldReader& r) {
             Mood m = Mood::Calm;
             return r.ReadEnum("v", m, {{"Calm", Mood::Calm}});
         },
         "expected one of its names or an integer"},
        {R"({"v": 1})",
         [](FieldReader& r) {
             bool x = false;
             return r.Read("v", x);
         },
         "expected true or false"},
        {R"({"v": 1})",
         [](FieldReader& r) {
             std::string x;
             return r.Read("v", x);
         },
         "expected a string"},
        {R"({"v": [1]})",
         [](FieldReader& r) {
             Vec2 x;
             return r.Read("v", x);
         },
         "expected [x, y]"},
        {R"({"v": [1, "2", 3]})",
         [](FieldReader& r) {
             Vec3 x;
             return r.Read("v", x);
         },
         "expected [x, y, z]"},
        {R"({"v": "#12345"})",
         [](FieldReader& r) {
             Color x;
             return r.Read("v", x);
         },
         "#rrggbb"},
        {R"({"v": "#gg0000"})",
         [](FieldReader& r) {
             Color x;
             return r.Read("v", x);
         },
         "#rrggbb"},
        {R"({"v": [[0, 0], [1]]})",
         [](FieldReader& r) {
             std::vector<Vec2> x;
             return r.Read("v", x);
         },
         "point 1"},
        {R"({"v": ["a", 2]})",
         [](FieldReader& r) {
             std::vector<std::string> x;
             return r.Read("v", x);
         },
         "list of strings"},
        {R"({"v": {"path": "Nowhere"}})",
         [](FieldReader& r) {
             GameObject* x = nullptr;
             return r.Read("v", x);
         },
         "names no object"},
        {R"({"v": "Nowhere"})",
         [](FieldReader& r) {
             GameObject* x = nullptr;
             return r.Read("v", x);
         },
         "expected an object reference"},
        {R"({"v": "Sad"})",
         [](FieldReader& r) {
             Mood m = Mood::Calm;
             return r.ReadEnum("v", m, {{"Calm", Mood::Calm}});
         },
         "expected one of its names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const json f = json::parse(c.json);
        FieldReader r = Reader(f);
        LogCapture log;
        EXPECT_FALSE(c.read(r));
        EXPECT_TRUE(r.failed());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.lines[0].text.rfind("Prefabs/X.json: object 'Panel': field 'v': ", 0), 0u)
            << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find(c.what), std::string::npos) << log.lines[0].text;
    }
}

TEST_F(FieldReaderTest, AFailedReadLeavesTheTargetAndReportsOnlyTheFirstProblem) {
    const json f = json::parse(R"({"a": "x", "b": "y", "v": [1, "2"]})");
    FieldReader r = Reader(f);
    LogCapture log;
    int a = 4, b = 5;
    Vec2 v{7, 7};
    EXPECT_FALSE(r.Read("a", a));
    EXPECT_FALSE(r.Read("b", b));
    EXPECT_FALSE(r.Read("v", v));
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(v, Vec2(7, 7)) << "no half-written vector";
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
