/*
 * Checks the text form of a recorded replay in both directions. One test writes a replay with
 * ToText and parses it back, another parses text with comments and loose spacing, and a table of
 * broken texts must each be refused with an exact message. A refused text must also leave the
 * replay passed to Parse as it was.
 */
#include <gtest/gtest.h>

#include "game/gameplay/level/Replay.h"

namespace {

using K = ReplayEvent::Kind;

// The events compare with exact equality, so the text must carry enough digits to give back the
// same float. Two events share step 41, which shows that equal steps are allowed and keep their
// order.
TEST(Replay, TextRoundTripKeepsEveryInputExactly) {
    Replay r;
    r.level = "level_01";
    r.map = "Levels/Maps/level_01";
    r.Add({1, K::RightDown, {}});
    r.Add({40, K::Jump, {}});
    r.Add({41, K::LeftDown, {}});
    r.Add({41, K::RightUp, {}});
    r.Add({50, K::PointerDown, {3.25f, -1.5f}});
    r.Add({51, K::PointerDrag, {0.1f, 1e-3f}});  // not exact in decimal
    r.Add({52, K::PointerUp, {-7.125f, 12.0f}});
    r.Add({60, K::LeftUp, {}});
    // The end step is a field of its own and not an event, so it is compared separately.
    r.endStep = 250;
    Replay back;
    std::string error;
    ASSERT_TRUE(Replay::Parse(r.ToText(), back, error)) << error;
    EXPECT_EQ(back.level, r.level);
    EXPECT_EQ(back.map, r.map);
    EXPECT_EQ(back.events, r.events);
    EXPECT_EQ(back.endStep, 250u);
}

TEST(Replay, CommentsBlankLinesAndWindowsLineEndsAreFine) {
    Replay r;
    std::string error;
    // The comment may come before the version line, and both it and the blank line are skipped.
    // The end line adds no event, which is why only the jump is counted.
    ASSERT_TRUE(Replay::Parse("# made by hand\r\ntrapwise-replay 1\r\n\r\n  3   jump \r\n9 end\r\n",
                              r, error))
        << error;
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0], (ReplayEvent{3, K::Jump, {}}));
}

// The error is the whole message, compared for equality, so a change of wording in the parser
// needs a change here too.
struct Broken {
    const char* text;
    const char* error;
};

class ReplayBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(ReplayBroken, IsRefusedWithTheLine) {
    Replay r;
    // The 77 marks the target: if Parse wrote to it before it found the error, the last check
    // would see another number.
    r.endStep = 77;
    std::string error;
    EXPECT_FALSE(Replay::Parse(GetParam().text, r, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(r.endStep, 77u) << "a refused replay leaves the target alone";
}

INSTANTIATE_TEST_SUITE_P(
    Replays, ReplayBroken,
    ::testing::Values(
        Broken{"", "line 0: the file is empty"},
        Broken{"1 jump\n", "line 1: expected \"trapwise-replay 1\""},
        Broken{"trapwise-replay 2\n", "line 1: replay version 2 is not known"},
        Broken{"trapwise-replay 1\n5 jump\n",
               "line 2: the replay has no end line (was it cut short?)"},
        Broken{"trapwise-replay 1\n5 jump\n4 jump\n9 end\n", "line 3: steps must not decrease"},
        Broken{"trapwise-replay 1\nx jump\n", "line 2: expected a step number, found 'x'"},
        Broken{"trapwise-replay 1\n-1 jump\n", "line 2: expected a step number, found '-1'"},
        Broken{"trapwise-replay 1\n5 fly\n", "line 2: unknown input '5 fly'"},
        Broken{"trapwise-replay 1\n5 jump high\n", "line 2: unexpected words after the input"},
        Broken{"trapwise-replay 1\n5 pointer down 1\n",
               "line 2: expected the world point: \"pointer down <x> <y>\""},
        Broken{"trapwise-replay 1\n5 pointer up 1 nan\n",
               "line 2: expected the world point: \"pointer up <x> <y>\""},
        Broken{"trapwise-replay 1\n9 end\n10 jump\n", "line 3: nothing may follow the end line"},
        // What the line holds is echoed with its control bytes written out.
        Broken{"trapwise-replay 1\n5 fly\x1b[2J\r\n", "line 2: unknown input '5 fly\\x1b[2J'"},
        Broken{"trapwise-replay 1\n\x1b]0;owned\x07\x7f\t jump\n",
               "line 2: expected a step number, found '\\x1b]0;owned\\x07\\x7f'"}));

}  // namespace
