/*
 * Checks how the custom properties of a Tiled object become the fields of a component. Each row of
 * the table goes through the same test body, which converts its properties against a small project
 * with one class and a stub that resolves object references. A row expects either the exact fields
 * or a single problem line that names the map, the object and the property.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/gameplay/level/TiledProperties.h"
#include "support/LogCapture.h"

using nlohmann::json;

namespace {

// Builds a property in the form Tiled writes it. Properties of a class type need a "propertytype"
// as well, so those rows spell out their JSON.
json Prop(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

// A row with a problem leaves its expected fields empty, and they are not compared.
struct Case {
    const char* what;
    json properties;
    json expected;        // the fields, when there is no problem
    const char* problem;  // a part of the one problem line, or null
};

class TiledPropertiesCase : public ::testing::TestWithParam<Case> {};

// References: ids 1 to 9 exist, anything else does not.
json Ref(int id, bool list, std::string& what) {
    // The result holds the id and the list flag, so the expected fields show which object was
    // asked for and whether it was meant as a list entry. An id of 0 would be refused here, yet
    // the row with an unset target expects a plain null, so the converter has to deal with 0
    // before it asks.
    if (id < 1 || id > 9) {
        what = "the object " + std::to_string(id) + " does not exist";
        return nullptr;
    }
    return {{"id", id}, {"list", list}};
}

TEST_P(TiledPropertiesCase, Converts) {
    const Case& c = GetParam();
    LogCapture log;
    // The project knows only the class "Force", with the defaults x = 0 and y = 1700. The row that
    // sets just x to 100 must therefore give x = 100 and y = 1700.
    TiledProject project = TiledProject::FromJson(json::parse(R"({"propertyTypes": [
        {"id": 1, "name": "Force", "type": "class",
         "members": [{"name": "x", "type": "float", "value": 0},
                     {"name": "y", "type": "float", "value": 1700}]}]})"));
    LevelProblems problems("Levels/a.tmj");
    // File properties are resolved against this folder: "../../Audio/jump.wav" climbs from
    // "Levels/Maps" to the root and becomes "Audio/jump", without its extension. One more "../"
    // leaves the root and is refused.
    TiledProperties props(project, "Levels/Maps", Ref, problems);
    json out;
    bool ok = props.Convert(&c.properties, "object 'Box (id 3)'", out);
    if (c.problem) {
        EXPECT_FALSE(ok);
        // ASSERT is needed because the next lines read the first problem. The size of exactly 1
        // also means that one fault must not cause further reports.
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_NE(problems.lines()[0].find(c.problem), std::string::npos) << problems.lines()[0];
        // The row's text may stand anywhere in the line, but the line must begin with the map, the
        // object and the property, so that the level's author can find the place.
        EXPECT_EQ(problems.lines()[0].rfind("Levels/a.tmj: object 'Box (id 3)': property '", 0), 0u)
            << problems.lines()[0];
    } else {
        EXPECT_TRUE(ok) << (problems.empty() ? "" : problems.lines()[0]);
        // JSON numbers compare by value, so a 0 and a 0.0 count as equal.
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

// Tiled writes a colour with its alpha first, so "#80ff0000" becomes "#ff000080". Numbered
// references are sorted by their number and not by their place in the map: behavior2 = 5 listed
// before behavior1 = 4 gives the list 4, 5. An unset reference is null on its own but an error
// inside a list. The rows are named by index because gtest does not allow the spaces and commas of
// their descriptions in a test name, so a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Properties, TiledPropertiesCase,
    ::testing::Values(
        Case{"plain types pass through",
             json::array({Prop("n", "int", 3), Prop("f", "float", 1.5), Prop("b", "bool", true),
                          Prop("s", "string", "hi")}),
             {{"n", 3}, {"f", 1.5}, {"b", true}, {"s", "hi"}},
             nullptr},
        Case{"colours move alpha to the end",
             json::array({Prop("c", "color", "#80ff0000")}),
             {{"c", "#ff000080"}},
             nullptr},
        Case{"files become resource paths",
             json::array({Prop("clip", "file", "../../Audio/jump.wav")}),
             {{"clip", "Audio/jump"}},
             nullptr},
        Case{"a file outside the assets",
             json::array({Prop("clip", "file", "../../../etc/passwd")}),
             {},
             "lies outside"},
        Case{"tags split on commas, empty is the empty list",
             json::array({Prop("tags", "string", " Player, Box ,")}),
             {{"tags", {"Player", "Box"}}},
             nullptr},
        Case{"empty tags",
             json::array({Prop("tags", "string", "")}),
             {{"tags", json::array()}},
             nullptr},
        Case{"an unset object reference is null",
             json::array({Prop("target", "object", 0)}),
             {{"target", nullptr}},
             nullptr},
        Case{"numbered references form one list in order",
             json::array({Prop("behavior2", "object", 5), Prop("behavior1", "object", 4)}),
             {{"behaviorList", {{{"id", 4}, {"list", true}}, {{"id", 5}, {"list", true}}}}},
             nullptr},
        Case{"a gap in a numbered list",
             json::array({Prop("behavior1", "object", 4), Prop("behavior3", "object", 5)}),
             {},
             "property 'behavior2': is missing"},
        Case{"an unset entry of a list",
             json::array({Prop("enterBehavior1", "object", 0)}),
             {},
             "is not set"},
        Case{"a missing referenced object",
             json::array({Prop("springShrink", "object", 42)}),
             {},
             "the object 42 does not exist"},
        Case{"class members merge over the class defaults",
             json::array({json{{"name", "force"},
                               {"type", "class"},
                               {"propertytype", "Force"},
                               {"value", {{"x", 100}}}}}),
             {{"force", {{"x", 100}, {"y", 1700}}}},
             nullptr},
        Case{"Vec3 is known without a project file",
             json::array({json{{"name", "targetPosition"},
                               {"type", "class"},
                               {"propertytype", "Vec3"},
                               {"value", {{"y", 2}}}}}),
             {{"targetPosition", {{"x", 0.0}, {"y", 2}, {"z", 0.0}}}},
             nullptr},
        Case{"an unknown class",
             json::array({json{
                 {"name", "p"}, {"type", "class"}, {"propertytype", "Nope"}, {"value", {}}}}),
             {},
             "the class 'Nope' is not defined"},
        Case{"a value that does not fit its type",
             json::array({Prop("moveSpeed", "float", "fast")}),
             {},
             "property 'moveSpeed': a float property needs a number"},
        Case{"an unknown property type",
             json::array({Prop("x", "list", 1)}),
             {},
             "unknown property type 'list'"}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
