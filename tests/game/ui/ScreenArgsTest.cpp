/*
 * Checks the round trip between a screen's typed arguments and the untyped ObjectArray that
 * carries them: Pack makes the list, Unpack reads it back by position. A LogCapture is set up
 * before Unpack runs, so each test sees the values and the log lines together. A field that can't
 * be read keeps its default, and the line names the panel, the position and the field.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/gameplay/LevelConfig.h"
#include "game/ui/ScreenArgs.h"
#include "support/LogCapture.h"

// What the pushers pack is what the screens read, and a list of another
// shape (an old caller, a test's own list) is one log line, not a silent 0.
TEST(ScreenArgsTest, WhatIsPackedReadsBack) {
    auto level = std::make_shared<const LevelConfig>();
    LogCapture log;

    GameScreenArgs game = GameScreenArgs::Unpack(GameScreenArgs{7, level}.Pack());
    EXPECT_EQ(game.levelIndex, 7);
    EXPECT_EQ(game.levelConfig, level);
    // Two panels share this struct, so Unpack is told which one is reading; the name turns up in
    // its log lines.
    ResultScreenArgs won =
        ResultScreenArgs::Unpack(ResultScreenArgs{12, {}}.Pack(), "UIPanel_GameSuccess");
    EXPECT_EQ(won.levelIndex, 12);
    EXPECT_EQ(won.cause, "");
    ResultScreenArgs lost = ResultScreenArgs::Unpack(
        ResultScreenArgs{3, "ui/game/cause_rival"}.Pack(), "UIPanel_GameFailure");
    EXPECT_EQ(lost.levelIndex, 3);
    EXPECT_EQ(lost.cause, "ui/game/cause_rival");
    TipScreenArgs tip = TipScreenArgs::Unpack(TipScreenArgs{level, true}.Pack());
    EXPECT_EQ(tip.levelConfig, level);
    EXPECT_TRUE(tip.showTip);
    EXPECT_TRUE(log.lines.empty());
}

TEST(ScreenArgsTest, AnotherShapeIsReportedOnceAndLeavesTheDefault) {
    struct Case {
        const char* name;
        ObjectArray list;
        const char* line;
    };
    // The 64-bit 7 would fit an int, but Unpack matches the stored type and doesn't convert.
    const Case cases[] = {
        {"a 64-bit number",
         {int64_t(7)},
         "UIPanel_GameFailure: argument 0 (levelIndex) is of another type"},
        {"a string",
         {std::string("7")},
         "UIPanel_GameFailure: argument 0 (levelIndex) is of another type"},
        {"nothing", {}, "UIPanel_GameFailure: argument 0 (levelIndex) is missing"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(ResultScreenArgs::Unpack(c.list, "UIPanel_GameFailure").levelIndex, 0) << c.name;
        // These lists carry no cause either, yet one line is expected: an absent cause goes
        // unreported.
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error) << c.name;
        EXPECT_NE(log.lines[0].text.find(c.line), std::string::npos)
            << c.name << ": " << log.lines[0].text;
    }
}

TEST(ScreenArgsTest, EachFieldOfTheGameScreenIsCheckedOnItsOwn) {
    LogCapture log;
    // The good index survives the bad config beside it.
    GameScreenArgs game = GameScreenArgs::Unpack({int32_t(3), std::string("level_3")});
    EXPECT_EQ(game.levelIndex, 3);
    EXPECT_EQ(game.levelConfig, nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("UIPanel_Game: argument 1 (levelConfig)"), std::string::npos);
}
