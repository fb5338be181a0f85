#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Andrew's monotone chain for any point type with x and y: the convex hull,
// counter-clockwise, without repeated or collinear points. Fewer than three
// distinct points come back sorted as they are, collinear ones as the two
// ends; a caller that needs an area checks for three. The caller drops
// points it cannot use (not finite, too close) first.
template <class P>
std::vector<P> MonotoneChainHull(std::vector<P> pts) {
    std::sort(pts.begin(), pts.end(),
              [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end(),
                          [](const P& a, const P& b) { return a.x == b.x && a.y == b.y; }),
              pts.end());
    if (pts.size() < 3) return pts;
    auto cross = [](const P& o, const P& a, const P& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<P> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

}  // namespace engine
