/*
 * Turns an outline into convex pieces in stages that build on each other: clean the points, make
 * them counter-clockwise, then either cut a convex outline into a fan or clip a concave one into
 * triangles and merge those greedily. The winding has to be settled before the convexity and ear
 * tests, because both read a positive cross product as a left turn. Triangles and merged polygons
 * are lists of indices into the cleaned points, so shared edges compare exactly.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ConvexHull.h"

namespace engine {
namespace {

// Compared with lengths, cross products and areas alike; it is absolute and does not grow with the
// outline.
constexpr float kEps = 1e-6f;

// Twice the signed area of the triangle o, a, b, positive when b lies left of the line from o to
// a: (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

// Drops repeated points and points on a straight line between neighbours.
std::vector<Vec2> Clean(std::span<const Vec2> in) {
    std::vector<Vec2> p;
    for (Vec2 v : in) {
        // One coordinate that is not finite empties the whole outline, and DecomposePolygon then
        // returns no pieces.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
        if (p.empty() || (v - p.back()).Length() > kEps) p.push_back(v);
    }
    while (p.size() > 1 && (p.back() - p.front()).Length() <= kEps) p.pop_back();
    // Dropping a point gives its neighbours new corners, which may now be straight, so the scan
    // starts over after each removal.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t prev = (i + p.size() - 1) % p.size(), next = (i + 1) % p.size();
            if (std::abs(Cross(p[prev], p[i], p[next])) <= kEps) {
                p.erase(p.begin() + long(i));
                changed = true;
                break;
            }
        }
    }
    return p;
}

// Needs counter-clockwise order. Straight corners pass, so a merged piece may keep one.
bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -kEps) return false;
    return true;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= -kEps && Cross(b, c, p) >= -kEps && Cross(c, a, p) >= -kEps;
}

// True only when each segment has its ends strictly on both sides of the other; segments that
// merely touch do not cross.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > kEps && d2 < -kEps) || (d1 < -kEps && d2 > kEps)) &&
           ((d3 > kEps && d4 < -kEps) || (d3 < -kEps && d4 > kEps));
}

bool SelfCrossing(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Ear clipping of a counter-clockwise simple polygon into index triangles.
bool Triangulate(const std::vector<Vec2>& p, std::vector<std::vector<int>>& tris) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = int(i);
    // Each clip removes one index, so n points end as n - 2 triangles: five points give two clips
    // and the final three.
    while (idx.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i],
                c = idx[(i + 1) % idx.size()];
            if (Cross(p[a], p[b], p[c]) <= kEps) continue;  // reflex or flat
            bool ear = true;
            for (int k : idx) {
                if (k == a || k == b || k == c) continue;
                if (InTriangle(p[k], p[a], p[b], p[c])) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            tris.push_back({a, b, c});
            // Only the ear's tip b goes; a and c become neighbours in what is left.
            idx.erase(idx.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    tris.push_back(idx);
    return true;
}

// Joins two index polygons sharing the edge (u, v); empty when they do not.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b) {
    // Both polygons run counter-clockwise, so a shared edge appears as u, v in one and v, u in the
    // other. Joining {0, 1, 2} and {0, 2, 3} finds u = 2, v = 0 and gives {0, 1, 2, 3}.
    for (size_t i = 0; i < a.size(); ++i) {
        int u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            // a from v round to u, then b's points strictly between u and v.
            std::vector<int> out;
            for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);
            for (size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);
            return out;
        }
    }
    return {};
}

std::vector<Vec2> Points(const std::vector<Vec2>& p, const std::vector<int>& idx) {
    std::vector<Vec2> out;
    for (int i : idx) out.push_back(p[i]);
    return out;
}

// Fan pieces of a convex polygon, each at most max points.
void SplitConvex(const std::vector<Vec2>& p, int max, std::vector<std::vector<Vec2>>& out) {
    if (int(p.size()) <= max) {
        out.push_back(p);
        return;
    }
    // A piece is p[0] plus step + 1 points, and the next one starts at the last point of this one.
    // Ten points with max 8 give step 6: p[0] with p[1] to p[7], then p[0] with p[7] to p[9].
    size_t step = size_t(max - 2);
    for (size_t start = 1; start + 1 < p.size(); start += step) {
        std::vector<Vec2> piece{p[0]};
        for (size_t k = start; k < p.size() && k <= start + step; ++k) piece.push_back(p[k]);
        if (piece.size() >= 3) out.push_back(piece);
    }
}

}  // namespace

// Skips points that are not finite instead of giving up on all of them, and returns nothing when
// fewer than three hull points remain.
std::vector<Vec2> ConvexHull(std::span<const Vec2> in) {
    std::vector<Vec2> pts;
    for (Vec2 v : in)
        if (std::isfinite(v.x) && std::isfinite(v.y)) pts.push_back(v);
    std::vector<Vec2> hull = MonotoneChainHull(std::move(pts));
    return hull.size() >= 3 ? hull : std::vector<Vec2>{};
}

std::vector<std::vector<Vec2>> DecomposePolygon(std::span<const Vec2> points, int maxVertices) {
    // With a limit of 2 the fan in SplitConvex would advance by 0 and never end.
    maxVertices = std::max(maxVertices, 3);
    std::vector<Vec2> p = Clean(points);
    std::vector<std::vector<Vec2>> out;
    if (p.size() < 3) return out;
    float area = SignedArea(p);
    if (std::abs(area) <= kEps) return out;
    if (area < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p)) {
        SplitConvex(p, maxVertices, out);
        return out;
    }
    if (SelfCrossing(p)) return out;
    std::vector<std::vector<int>> polys;
    if (!Triangulate(p, polys)) return out;

    // Merge neighbours while the union stays convex and within the limit.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < polys.size() && !merged; ++i)
            for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
                // The two ends of the shared edge are counted in both polygons, hence the - 2: two
                // triangles make a quad.
                if (polys[i].size() + polys[j].size() - 2 > size_t(maxVertices)) continue;
                std::vector<int> joined = Join(polys[i], polys[j]);
                if (joined.empty() || !IsConvex(Points(p, joined))) continue;
                polys[i] = std::move(joined);
                polys.erase(polys.begin() + long(j));
                merged = true;
            }
    }
    for (auto& poly : polys) out.push_back(Points(p, poly));
    return out;
}

}  // namespace engine
