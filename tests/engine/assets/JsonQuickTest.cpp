#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/JsonQuick.h"

using nlohmann::json;

namespace {

// Same value and the same type at every level: 1, 1u and 1.0 compare equal
// as JSON, but a map's reader treats a float id differently from an integer.
void ExpectSameTyped(const json& a, const json& b, const std::string& where) {
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (auto& [key, value] : a.items()) {
            ASSERT_TRUE(b.contains(key)) << where << "." << key;
            ExpectSameTyped(value, b[key], where + "." + key);
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (size_t i = 0; i < a.size(); ++i)
            ExpectSameTyped(a[i], b[i], where + "[" + std::to_string(i) + "]");
    } else {
        ASSERT_EQ(a, b) << where;
        if (a.is_number_float()) {
            EXPECT_EQ(std::signbit(a.get<double>()), std::signbit(b.get<double>())) << where;
        }
    }
}

// What the quick reader takes, it reads exactly as the library does.
TEST(JsonQuick, ReadsWhatItTakesAsTheLibraryDoes) {
    const char* texts[] = {
        R"({"type": "map", "width": 22, "layers": [{"objects": [{"id": 1, "x": 12.5,
            "properties": [{"name": "sprite", "type": "file", "value": "../a/b.svg"}]}]}]})",
        " \t\r\n[1, -1, 0, -0, 0.0, -0.0, 1e3, 1E-2, 2.5e+1, 18446744073709551615,"
        " -9223372036854775808, 9223372036854775807, 1e-400, 4.9e-324, 0.1,"
        " 1.7976931348623157e308]\n",
        R"(["", "a\"b", "\\ \/ \b \f \n \r \t"])",
        "\"~\x7f\"",
        R"({"a": 1, "a": {"b": [true, false, null]}, "c": {}, "d": []})",  // the last "a" holds
        "true",
        "null",
        "\"text\"",
        "42",
        "-3.25",
        R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])",
    };
    for (const char* text : texts) {
        json quick;
        ASSERT_TRUE(engine::ReadJsonQuick(text, quick)) << text;
        ExpectSameTyped(json::parse(text), quick, text);
    }
}

// Broken documents and the forms it leaves to the library: it never takes
// one, so the library reads it (or words its error) as it always has.
TEST(JsonQuick, LeavesTheRestToTheLibrary) {
    const char* texts[] = {
        "",
        " ",
        "{",
        "}",
        "[1,]",
        "[1 2]",
        "{\"a\" 1}",
        "{\"a\":}",
        "{a: 1}",
        "{\"a\": 1,}",
        "[1] x",
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e+",
        "--1",
        "tru",
        "nul",
        "True",
        "\"open",
        "\"bad \\x escape\"",
        "\"tab\tinside\"",
        "/* comment */ 1",
        // Valid JSON that the library reads differently or checks itself.
        "\"\\u00e9\"",
        "\"caf\xc3\xa9\"",
        "\xef\xbb\xbf{}",
        "1e400",
        "-1e400",
        "0.1000000000000000055511151231257827021181583404541015625000000001",  // too long for it
        "18446744073709551616",
        "-9223372036854775809",
    };
    for (const char* text : texts) {
        json quick;
        EXPECT_FALSE(engine::ReadJsonQuick(text, quick)) << text;
    }
    const std::string nul("[\"a\0b\"]", 7);
    json quick;
    EXPECT_FALSE(engine::ReadJsonQuick(nul, quick));
    // Past its depth the library's own parser, which keeps no call stack per
    // level, reads it.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    EXPECT_FALSE(engine::ReadJsonQuick(deep, quick));
}

}  // namespace
