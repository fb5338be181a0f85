/*
 * Checks how outlines and tile grids become collision shapes, first as plain geometry and then
 * through colliders in a running world. The geometry tests run tables of cases and compare signed
 * areas, so that winding errors, gaps and overlaps show up as a wrong sum. The tilemap tests feed
 * the same text-drawn grids to a real collider, then slide a box over it or query points in it.
 * The scale tests change transforms and probe points that lie inside the shape only if the change
 * reached it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/TileShapes.h"
#include "engine/physics/TilemapCollider2D.h"

namespace engine::test {
namespace {

// Shoelace formula: the result is positive for counter-clockwise points and negative for clockwise
// ones, and the tests rely on that sign. For the unit square the four terms are 0, 1, 1 and 0,
// which halve to 1.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

// Takes the cross product of each pair of neighbouring edges, wrapping round at the end. A right
// turn is negative and fails, so a clockwise piece fails too. The small tolerance lets collinear
// points through.
bool ConvexCcw(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-5f) return false;
    }
    return true;
}

struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
    float area;  // 0: cannot be split
    // A lower bound, not an exact count: a valid split may use more pieces.
    size_t minPieces;
};

std::vector<Vec2> Circle(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i)
        p.push_back({r * std::cos(6.2831853f * i / n), r * std::sin(6.2831853f * i / n)});
    return p;
}

TEST(PolygonDecomposition, ConvexPiecesOfAtMostEightPointsCoverThePolygon) {
    // Measured on the 20-gon itself, because its area (about 3.09) is too far below that of a true
    // circle (about 3.14) for the tolerance used below.
    const float circleArea = Area(Circle(20, 1));
    // The twenty-sided case needs 3 pieces because a cut adds two points to the total: two pieces
    // would hold 22 points, over the 16 allowed, while three hold 24, which just fits. The U shape
    // is a 6 by 2 box less a 2 by 1 notch, so 10. The bow tie's two lobes wind in opposite
    // directions and cancel to 0.
    const PolygonCase cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 2},
        {"U shape", {{-3, -1}, {3, -1}, {3, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-3, 1}}, 10, 2},
        {"twenty-sided", Circle(20, 1), circleArea, 3},
        {"repeated and collinear points",
         {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
         1,
         1},
        {"bow tie crosses itself", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0, 0},
        {"flat", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
        {"too few points", {{0, 0}, {1, 0}}, 0, 0},
    };
    for (const PolygonCase& c : cases) {
        auto pieces = DecomposePolygon(c.points);
        // An exact comparison works here because 0 is written literally in the table as a marker
        // and isn't computed.
        if (c.area == 0) {
            EXPECT_TRUE(pieces.empty()) << c.name;
            continue;
        }
        EXPECT_GE(pieces.size(), c.minPieces) << c.name;
        float total = 0;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_GE(piece.size(), 3u) << c.name;
            EXPECT_TRUE(ConvexCcw(piece)) << c.name;
            total += Area(piece);
        }
        // The pieces are already known to be counter-clockwise, so their areas are positive and a
        // gap or an overlap by itself would shift the sum.
        EXPECT_NEAR(total, c.area, 1e-4f) << c.name;
    }
}

// A grid drawn as text, top row first; '#' is solid.
class TextGrid : public TileGrid {
  public:
    TextGrid(std::vector<std::string> rows, Vec2 tile = {1, 1}, Vec2 origin = {0, 0})
        : rows_(std::move(rows)), tile_(tile), origin_(origin) {}
    // Taken from the first row, so the rows must have equal lengths: solid() checks x against this
    // width and then indexes whichever row it needs.
    int width() const override { return rows_.empty() ? 0 : int(rows_[0].size()); }
    int height() const override { return int(rows_.size()); }
    Vec2 tileSize() const override { return tile_; }
    Vec2 origin() const override { return origin_; }
    bool solid(int x, int y) const override {
        // Cells outside the grid count as empty, so code that looks at the neighbours of a border
        // cell gets an answer instead of reading past a row.
        if (x < 0 || y < 0 || x >= width() || y >= height()) return false;
        // Turns the text upside down so that y = 0 is the bottom row. With rows "..#" and "###",
        // solid(0, 0) reads the last string and is true, while solid(0, 1) reads the first and is
        // false.
        return rows_[rows_.size() - 1 - y][x] == '#';
    }

  private:
    std::vector<std::string> rows_;
    Vec2 tile_, origin_;
};

struct TileCase {
    const char* name;
    std::vector<std::string> rows;
    size_t rects;
    std::vector<int> loopCorners;  // corners per loop, in trace order
};

TEST(TileShapes, MergedBoxesAndOutlines) {
    // Two cells that touch only at a corner must give two loops of 4 corners, not one loop that
    // passes through the shared point twice. The step has 6 corners because collinear points along
    // its sides are dropped.
    const TileCase cases[] = {
        {"empty", {"...", "..."}, 0, {}},
        {"flat floor", {"......", "######"}, 1, {4}},
        {"block", {"###", "###"}, 1, {4}},
        {"step", {"..#", "###"}, 2, {6}},
        {"ring with a hole", {"###", "#.#", "###"}, 4, {4, 4}},
        {"corner to corner", {".#", "#."}, 2, {4, 4}},
        {"two islands", {"#..#"}, 2, {4, 4}},
    };
    for (const TileCase& c : cases) {
        TextGrid grid(c.rows);
        auto rects = MergeSolidTiles(grid);
        EXPECT_EQ(rects.size(), c.rects) << c.name;
        // Every solid cell in exactly one box, nothing else.
        std::vector<int> cover(size_t(grid.width() * grid.height()), 0);
        // Counting the visits per cell, instead of marking it, also catches boxes that overlap.
        for (const TileRect& r : rects)
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) ++cover[size_t(y * grid.width() + x)];
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x)
                EXPECT_EQ(cover[size_t(y * grid.width() + x)], grid.solid(x, y) ? 1 : 0) << c.name;

        auto loops = TraceSolidOutlines(grid);
        std::vector<int> corners;
        float area = 0;
        for (const auto& loop : loops) {
            corners.push_back(int(loop.size()));
            area += Area(loop);
        }
        // Both lists are sorted, so the order in which the loops are found doesn't affect the
        // result.
        std::sort(corners.begin(), corners.end());
        std::vector<int> expected = c.loopCorners;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(corners, expected) << c.name;
        // The cell count can stand for an area because these grids use the default 1 by 1 tile.
        // For the ring, the outer loop gives 9 and the hole -1, which matches its 8 solid cells.
        int solidCells = 0;
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x) solidCells += grid.solid(x, y);
        // Outer loops counter-clockwise, holes clockwise: the areas add up.
        EXPECT_NEAR(area, float(solidCells), 1e-5f) << c.name;
    }
}

// Being both a component and a tile grid, it can sit on an object and supply the cells for the
// TilemapCollider2D added next to it.
class TileLayer : public Component, public TextGrid {
  public:
    TileLayer(std::vector<std::string> rows, Vec2 tile, Vec2 origin)
        : TextGrid(std::move(rows), tile, origin) {}
};

using TilemapCollision = PhysicsTest;

TEST_F(TilemapCollision, SlidingAcrossCellsIsOneSmoothContact) {
    GameObject* map = world.CreateObject("Tiles");
    map->AddComponent<TileLayer>(
        std::vector<std::string>{"....................", "####################"}, Vec2{0.5f, 0.5f},
        Vec2{-5, -1});
    map->AddComponent<TilemapCollider2D>();
    Listen(map);
    GameObject* box = Dynamic("Box", {-4, 0.5f}, {0.8f, 0.8f});
    auto* rb = box->GetComponent<Rigidbody2D>();
    // With rotation frozen and friction at zero, a drop in horizontal speed points to the box
    // catching on a border between cells.
    rb->SetFreezeRotation(true);
    box->GetComponent<Collider2D>()->SetFriction(0);
    // Lets the box land before it is pushed. It starts 0.6 above its resting place, a fall of
    // roughly 18 steps.
    Step(30);
    rb->SetVelocity({4, 0});
    float lowest = 1e9f;
    for (int i = 0; i < 80; ++i) {
        Step();
        lowest = std::min(lowest, rb->velocity().x);
    }
    // One enter and no exit over the whole slide: passing from cell to cell must not end the
    // contact and start a new one.
    EXPECT_EQ(Count("Tiles collision-enter Box"), 1);
    EXPECT_EQ(Count("Tiles collision-exit Box"), 0);
    EXPECT_GT(lowest, 3.99f);  // never caught on a seam
    // The floor row spans y -1 to -0.5, and half the box's height is 0.4, so its centre rests at
    // -0.1.
    EXPECT_NEAR(box->transform().position().y, -0.1f, 0.02f);
}

TEST_F(TilemapCollision, TriggerLayerIsMadeOfBoxesThatPointsHit) {
    GameObject* map = world.CreateObject("Spikes");
    map->AddComponent<TileLayer>(std::vector<std::string>{"#..#", "####"}, Vec2{1, 1}, Vec2{0, 0});
    auto* tiles = map->AddComponent<TilemapCollider2D>();
    tiles->SetIsTrigger(true);
    // Read without a step in between, so the switch to a trigger must show in the fixtures at
    // once. The six solid cells merge into three boxes.
    EXPECT_EQ(tiles->fixtures().size(), 3u);
    EXPECT_EQ(physics.OverlapPoint({0.5f, 1.5f}), tiles);
    EXPECT_EQ(physics.OverlapPoint({1.5f, 1.5f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({2.5f, 0.5f}), tiles);
}

TEST_F(TilemapCollision, MissingLayerIsLoggedAndBuildsNothing) {
    std::vector<std::string> lines;
    // Installed before the collider is added, since the message is expected during AddComponent.
    // The text is copied because the sink receives only a view of it.
    int sink = Log::AddSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    GameObject* map = world.CreateObject("Bare");
    auto* tiles = map->AddComponent<TilemapCollider2D>();
    Log::RemoveSink(sink);
    EXPECT_TRUE(tiles->fixtures().empty());
    // Stops the test here if nothing was logged, since the next check reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Bare'"), std::string::npos);
}

using ShapeScale = PhysicsTest;

TEST_F(ShapeScale, ShapesFollowTheWorldScaleAndItsChanges) {
    GameObject* parent = world.CreateObject("Parent");
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* o = Static("Box", {0, 0}, {1, 1});
    o->SetParent(parent);
    o->transform().SetLocalPosition({1, 0, 0});
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->SetOffset({0, 2});
    circle->SetRadius(0.25f);
    // The box spans 1..3, the circle sits at (2, 4) with radius 0.5.
    Step();
    EXPECT_NE(physics.OverlapPoint({2.9f, 0.9f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({2, 4.45f}), circle);
    // At scale 1 the box is centred on (1, 0) and spans x 0.5 to 1.5, and the circle sits at (1,
    // 2) with radius 0.25. The point (2.9, 0.9) that was inside must now be free.
    parent->transform().SetLocalScale({1, 1, 1});
    Step();
    EXPECT_EQ(physics.OverlapPoint({2.9f, 0.9f}), nullptr);
    EXPECT_NE(physics.OverlapPoint({1.4f, 0.4f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({1, 2.2f}), circle);
}

TEST_F(ShapeScale, MirroredShapesStaySolid) {
    GameObject* o = world.CreateObject("Mirrored");
    // A negative scale on one axis reverses the winding of the points, which must not turn the
    // shape inside out. The L now covers x -2 to 0, with its notch at the upper left.
    o->transform().SetLocalScale({-1, 1, 1});
    o->AddComponent<PolygonCollider2D>()->SetPoints(
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_NE(physics.OverlapPoint({-1.5f, 0.5f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({-1.5f, 1.5f}), nullptr);
    GameObject* box = Dynamic("Box", {-1.5f, 3}, {0.5f, 0.5f});
    Step(100);
    // The box falls into the notch onto the ledge at y = 1, and half its height puts its centre at
    // 1.25.
    EXPECT_NEAR(box->transform().position().y, 1.25f, 0.05f);
}

TEST_F(ShapeScale, DegenerateShapesAreLoggedAndLeftOut) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    GameObject* flat = Static("Flat", {0, 0}, {1, 0});
    GameObject* dot = world.CreateObject("Dot");
    dot->AddComponent<CircleCollider2D>()->SetRadius(0);
    GameObject* edge = world.CreateObject("Edge");
    edge->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}, {0, 0}, {1, 0}});
    auto* bow = world.CreateObject("Bow")->AddComponent<PolygonCollider2D>();
    // DecomposePolygon returns no pieces for these same points, so the collider has to build its
    // shape another way.
    bow->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    Log::RemoveSink(sink);
    EXPECT_TRUE(flat->GetComponent<Collider2D>()->fixtures().empty());
    EXPECT_TRUE(dot->GetComponent<Collider2D>()->fixtures().empty());
    // The repeated first point makes one segment of zero length, which is dropped; the other
    // segment remains.
    EXPECT_EQ(edge->GetComponent<Collider2D>()->fixtures().size(), 1u);
    EXPECT_FALSE(bow->fixtures().empty());  // its hull
    EXPECT_GE(lines.size(), 4u);
    // Runs the simulation once with the colliders that ended up without fixtures still in the
    // world.
    Step();
}

}  // namespace
}  // namespace engine::test
