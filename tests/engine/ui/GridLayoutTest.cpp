/*
 * Checks that a grid places its children in rows and that a size fitter grows the content to hold
 * them. The fixture builds a content box of four fixed columns, and the tests add tiles, run a
 * layout pass either directly or through the UI, and compare canvas rectangles. Expected positions
 * are written as sums of padding, cell size and spacing.
 */
#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::test {
namespace {

class GridLayoutTest : public UiFixture {
  protected:
    // A 1000-wide content anchored to the top of the canvas, growing downwards.
    void SetUp() override {
        // The height of 0 is only a starting value, which the fitter replaces during layout.
        content = Rect(canvasObj, "Content", {}, {1000, 0});
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        grid = content->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {200, 100};
        grid->spacing = {20, 10};
        // In order: left, right, top, bottom. The left 30 moves the first column from -500 to
        // -470.
        grid->padding = {30, 0, 40, 50};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 4;
        fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    }
    // The 10 by 10 size is a throwaway, since the grid sets each tile to the cell size.
    RectTransform* Tile(int i) {
        return Rect(content->gameObject(), "Tile" + std::to_string(i), {}, {10, 10});
    }

    RectTransform* content = nullptr;
    GridLayoutGroup* grid = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

TEST_F(GridLayoutTest, TilesFillRowsFromTheUpperLeft) {
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 10; ++i) tiles.push_back(Tile(i));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);

    // Content top edge is at canvas y 960; left edge at -500.
    struct Case {
        // Columns step by 200 + 20 = 220 and rows by 100 + 10 = 110. Tile 9 is in row 2, column 1,
        // so its lower edge is 2 * 110 + 100 = 320 below the padding.
        int index;
        Vec2 lowerLeft;
    } cases[] = {
        {0, {-470, 960 - 40 - 100}},       {1, {-470 + 220, 960 - 40 - 100}},
        {3, {-470 + 660, 960 - 40 - 100}}, {4, {-470, 960 - 40 - 210}},
        {9, {-470 + 220, 960 - 40 - 320}},
    };
    for (auto& c : cases) {
        engine::Rect r = tiles[c.index]->CanvasRect();
        EXPECT_EQ((Vec2{r.x, r.y}), c.lowerLeft) << "tile " << c.index;
        EXPECT_EQ((Vec2{r.width, r.height}), (Vec2{200, 100})) << "tile " << c.index;
    }
    EXPECT_EQ(grid->rows(), 3);
    // 40 top + 3 rows + 2 gaps + 50 bottom; the fitter grows the content to it.
    EXPECT_EQ(content->size().y, 40 + 300 + 20 + 50);
}

TEST_F(GridLayoutTest, AddedAndHiddenChildrenReflowBeforeTheNextDraw) {
    for (int i = 0; i < 4; ++i) Tile(i);
    ui().UpdateLayout();
    EXPECT_EQ(grid->rows(), 1);
    RectTransform* fifth = Tile(4);
    // No rebuild is forced here; adding the tile must itself be enough for the next layout pass to
    // start a second row.
    ui().UpdateLayout();
    EXPECT_EQ(fifth->CanvasRect().x, -470);
    EXPECT_EQ(content->size().y, 40 + 210 + 50);

    content->gameObject()->GetChild(0)->SetActive(false);
    ui().UpdateLayout();
    // With the first child inactive, the fifth takes index 3, the last column: 3 * 220 = 660.
    EXPECT_EQ(fifth->CanvasRect().x, -470 + 660);  // moved up into the first row
    EXPECT_EQ(content->size().y, 40 + 100 + 50);
}

TEST_F(GridLayoutTest, AlignmentAndFlexibleColumns) {
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    grid->padding = {};
    grid->childAlignment = GridLayoutGroup::Alignment::UpperCenter;
    for (int i = 0; i < 2; ++i) Tile(i);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // Four columns need 860 of the 1000 available, and a fifth would need 1080.
    EXPECT_EQ(grid->columns(), 4);  // (1000 + 20) / 220
    // Two tiles (420 wide) centred in 1000.
    EXPECT_EQ(content->gameObject()->GetChild(0)->GetComponent<RectTransform>()->CanvasRect().x,
              -210);
}

}  // namespace
}  // namespace engine::test
