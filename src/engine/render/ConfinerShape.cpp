/*
 * Reduces a polygon to a convex counter-clockwise hull and moves a view's centre to the nearest
 * place where the whole view rectangle fits inside it. SetPoints builds the hull and its bounding
 * box once. Confine then has Region cut the hull down to the permitted centres for the given half
 * size and picks the nearest point of what is left. When no centre fits, it shrinks the view until
 * one does. No result is kept per view size, so the size may differ from call to call.
 */
#include "engine/render/ConfinerShape.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ConvexHull.h"

namespace engine {
namespace {

constexpr float kEps = 1e-5f;

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex when the corners all turn the same way, in either winding. Corners that are nearly
// straight are skipped, so extra points along an edge do not count against the shape.
bool IsConvex(const std::vector<Vec2>& p) {
    int sign = 0;
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        if (std::abs(c) < kEps) continue;
        int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // A zero-length segment gives t = 0 and so the point a, without dividing by zero; a region
    // squeezed to one point needs this.
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    return a + ab * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void ConfinerShape::SetPoints(std::vector<Vec2> points) {
    wasConvex_ = points.size() < 3 || IsConvex(points);
    hull_ = MonotoneChainHull(std::move(points));  // also makes the winding counter-clockwise
    // Points on one line have no area. Clearing the hull makes empty() true, and Confine then
    // returns its centre unchanged.
    if (hull_.size() < 3) {
        hull_.clear();
        bounds_ = {};
        return;
    }
    float minX = hull_[0].x, maxX = minX, minY = hull_[0].y, maxY = minY;
    for (Vec2 v : hull_) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    bounds_ = {minX, minY, maxX - minX, maxY - minY};
}

// Centres at which a view of halfSize fits: every edge's half-plane, moved
// inwards by the view's reach along the edge normal. Empty when none fits.
std::vector<Vec2> ConfinerShape::Region(Vec2 half) const {
    std::vector<Vec2> poly = hull_;
    size_t n = hull_.size();
    for (size_t i = 0; i < n && !poly.empty(); ++i) {
        Vec2 a = hull_[i], b = hull_[(i + 1) % n];
        Vec2 d = b - a;
        float len = d.Length();
        if (len < kEps) continue;
        Vec2 nrm{-d.y / len, d.x / len};  // inwards for counter-clockwise
        // How far the view's furthest corner sticks out towards this edge: for a normal of (0.6,
        // 0.8) and a half size of (5, 10) it is 3 + 8 = 11.
        float reach = std::abs(nrm.x) * half.x + std::abs(nrm.y) * half.y;
        float limit = nrm.x * a.x + nrm.y * a.y + reach;
        auto dist = [&](Vec2 p) { return nrm.x * p.x + nrm.y * p.y - limit; };
        std::vector<Vec2> out;
        for (size_t j = 0; j < poly.size(); ++j) {
            Vec2 p = poly[j], q = poly[(j + 1) % poly.size()];
            float dp = dist(p), dq = dist(q);
            // The tolerance keeps points lying on the limit, so a view exactly as wide as the
            // shape leaves a line of centres instead of nothing.
            if (dp >= -kEps) out.push_back(p);
            // The edge crosses the limit, so its crossing point is added: dp = 3 and dq = -1 put
            // it 3/4 of the way from p to q.
            if ((dp >= -kEps) != (dq >= -kEps)) out.push_back(p + (q - p) * (dp / (dp - dq)));
        }
        poly = std::move(out);
    }
    return poly;
}

Vec2 ConfinerShape::Confine(Vec2 center, Vec2 half) const {
    if (empty()) return center;
    half = {std::max(0.0f, half.x), std::max(0.0f, half.y)};
    std::vector<Vec2> region = Region(half);
    if (region.empty()) {
        // The view is larger than the shape: give up the axes that cannot
        // fit first, then shrink both until some centre fits.
        Vec2 h{std::min(half.x, bounds_.width * 0.5f), std::min(half.y, bounds_.height * 0.5f)};
        // In a box 12 wide and 8 high, a half size of (10, 3) becomes (6, 3): the view is centred
        // in x and still free in y.
        region = Region(h);
        float lo = 0, hi = 1;
        // Bisects the scale of h: lo is the largest scale known to fit, hi the smallest known not
        // to. Only a fit in the last round ends up in region; otherwise it is rebuilt below at lo.
        for (int i = 0; i < 16 && region.empty(); ++i) {
            float mid = (lo + hi) * 0.5f;
            std::vector<Vec2> r = Region(h * mid);
            if (r.empty()) {
                hi = mid;
            } else {
                lo = mid;
                if (i == 15) region = std::move(r);
            }
        }
        if (region.empty()) region = Region(h * lo);
        if (region.empty()) return center;
    }
    // Inside already? A region squeezed to a line or a point has no inside.
    float area = 0;
    // Adds up twice the signed area, positive for the counter-clockwise region.
    for (size_t i = 0; i < region.size(); ++i)
        area += Cross({0, 0}, region[i], region[(i + 1) % region.size()]);
    bool inside = region.size() >= 3 && area > kEps;
    for (size_t i = 0; inside && i < region.size(); ++i)
        if (Cross(region[i], region[(i + 1) % region.size()], center) < -kEps) inside = false;
    if (inside) return center;
    Vec2 best = region[0];
    float bestD = 1e30f;
    for (size_t i = 0; i < region.size(); ++i) {
        Vec2 c = ClosestOnSegment(center, region[i], region[(i + 1) % region.size()]);
        float d = (c - center).Length();
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

}  // namespace engine
