#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/ConvexHull.h"
#include "engine/scene/Math.h"

using engine::MonotoneChainHull;
using engine::Vec2;

namespace {

struct HullCase {
    const char* name;
    std::vector<Vec2> in;
    std::vector<Vec2> hull;
};

std::vector<std::pair<float, float>> Pairs(const std::vector<Vec2>& v) {
    std::vector<std::pair<float, float>> out;
    for (Vec2 p : v) out.emplace_back(p.x, p.y);
    return out;
}

}  // namespace

// The physics shapes, the level's polygons and the camera's confiner all take
// their hulls from here; each case is one way their input goes wrong.
TEST(ConvexHullTest, GivesTheCounterClockwiseCornersOnly) {
    const std::vector<HullCase> cases = {
        {"square with an inner point and a repeat",
         {{1, 1}, {0, 0}, {0.5f, 0.5f}, {1, 0}, {0, 1}, {1, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"clockwise triangle with a point on an edge",
         {{0, 0}, {0, 2}, {2, 0}, {1, 0}},
         {{0, 0}, {2, 0}, {0, 2}}},
        {"collinear points leave the two ends", {{0, 0}, {2, 2}, {1, 1}}, {{0, 0}, {2, 2}}},
        {"two points come back sorted", {{3, 0}, {1, 0}}, {{1, 0}, {3, 0}}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pairs(MonotoneChainHull(c.in)), Pairs(c.hull)) << c.name;
}
