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

}  // namespace
