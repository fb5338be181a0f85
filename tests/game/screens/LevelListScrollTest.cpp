#include <gtest/gtest.h>

#include <optional>

#include "game/screens/UIElement_LevelList.h"

namespace {

// The auto-scroll target for the progress p, with 4 columns, cell height
// h = 200, spacing s = 30 and top inset t = 40.
TEST(LevelListScroll, ScrollsOnlyPastTwoFullRowsAndLandsOnTheRowBefore) {
    struct Case {
        int p;
        std::optional<float> y;
    };
    const float h = 200, s = 30, t = 40;
    for (Case c :
         {Case{0, std::nullopt}, Case{8, std::nullopt}, Case{9, t}, Case{11, t}, Case{12, h + t},
          Case{13, h + t}, Case{16, 2 * h + t + s}, Case{20, 3 * h + t + 2 * s}}) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(UIElement_LevelList::ScrollTarget(c.p, 4, h, s, t), c.y);
    }
    // A grid with no columns set never divides by zero.
    EXPECT_EQ(UIElement_LevelList::ScrollTarget(5, 0, h, s, t), std::nullopt);
}

// Rows of cells h = 200 every 230 from t = 40 down, crowns rising 20 above
// them: rows start at 40, 270, 500, ... and reach from 20, 250, 480 to 240,
// 470, 700. The content rests within the room it can scroll, and an edge
// inside a row moves up to that row's crown.
TEST(LevelListScroll, RestsWithinTheRoomAndNeverAcrossARow) {
    struct Case {
        float y, room, rest;
    };
    const float h = 200, s = 30, t = 40, reach = 20;
    for (Case c : {Case{h + t, 1000, h + t},  // between rows: as asked
                   Case{250, 1000, 250},      // right at a crown
                   Case{t, 1000, 20},         // the first row at the edge
                   Case{300, 1000, 250},      // inside the second row
                   Case{2 * h + t + s, 1000, 2 * h + t + s},
                   Case{900, 520, 480},    // past the end, which crosses a row
                   Case{900, 475, 475},    // past the end, which lies between rows
                   Case{300, -50, 0},      // content shorter than the view
                   Case{-10, 1000, 0}}) {  // the content never goes below its top
        SCOPED_TRACE(std::to_string(c.y) + " in " + std::to_string(c.room));
        EXPECT_FLOAT_EQ(UIElement_LevelList::RestingPosition(c.y, c.room, h, s, t, reach), c.rest);
    }
}

}  // namespace
