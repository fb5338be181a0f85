/*
 * Turns a grid of solid cells into collision geometry, either as rectangles that do not overlap or
 * as closed outlines. Both functions return an empty list for an empty grid and work in cell
 * units, leaving tile size and origin to the caller. The tracer first collects directed cell
 * sides, then links them end to end, with a used flag keeping each side in a single loop.
 */
#include "engine/physics/TileShapes.h"

#include <unordered_map>

namespace engine {

std::vector<TileRect> MergeSolidTiles(const TileGrid& grid) {
    int w = grid.width(), h = grid.height();
    std::vector<TileRect> out;
    if (w <= 0 || h <= 0) return out;
    std::vector<char> used(size_t(w) * size_t(h), 0);
    auto free = [&](int x, int y) { return !used[size_t(y) * w + x] && grid.solid(x, y); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A cell already covered by an earlier rectangle is passed over, which is what keeps
            // the results from overlapping.
            if (!free(x, y)) continue;
            int rw = 1;
            while (x + rw < w && free(x + rw, y)) ++rw;
            int rh = 1;
            for (bool grow = true; grow && y + rh < h;) {
                // One blocked cell ends the growth, as each row must be free over the full width.
                // With 3 by 2 cells solid except (2, 1), the first rectangle is {0, 0, 3, 1} and
                // the second {0, 1, 2, 1}.
                for (int k = 0; k < rw && grow; ++k) grow = free(x + k, y + rh);
                if (grow) ++rh;
            }
            for (int j = 0; j < rh; ++j)
                for (int k = 0; k < rw; ++k) used[size_t(y + j) * w + x + k] = 1;
            out.push_back({x, y, rw, rh});
        }
    return out;
}

namespace {

struct Edge {
    int x0, y0, x1, y1;
    bool used = false;
};

// 0 right, 1 up, 2 left, 3 down.
int Direction(const Edge& e) {
    if (e.x1 > e.x0) return 0;
    if (e.y1 > e.y0) return 1;
    if (e.x1 < e.x0) return 2;
    return 3;
}

}  // namespace

std::vector<std::vector<Vec2>> TraceSolidOutlines(const TileGrid& grid) {
    int w = grid.width(), h = grid.height();
    std::vector<std::vector<Vec2>> loops;
    if (w <= 0 || h <= 0) return loops;
    // Neighbours beyond the border count as empty, so solid cells at the rim still get a closing
    // side.
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && grid.solid(x, y);
    };

    // Every cell side between solid and empty, directed with solid on its left.
    std::vector<Edge> edges;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!solid(x, y)) continue;
            if (!solid(x, y - 1)) edges.push_back({x, y, x + 1, y});
            if (!solid(x + 1, y)) edges.push_back({x + 1, y, x + 1, y + 1});
            if (!solid(x, y + 1)) edges.push_back({x + 1, y + 1, x, y + 1});
            if (!solid(x - 1, y)) edges.push_back({x, y + 1, x, y});
        }
    // Corners run from 0 to w, one more than the cells, hence w + 1: with w = 3, corner (3, 0) is
    // 3 and (0, 1) is 4.
    auto key = [&](int x, int y) { return long(y) * (w + 1) + x; };
    std::unordered_multimap<long, size_t> starts;
    for (size_t i = 0; i < edges.size(); ++i) starts.emplace(key(edges[i].x0, edges[i].y0), i);

    for (size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used) continue;
        std::vector<size_t> chain;
        size_t cur = first;
        while (true) {
            edges[cur].used = true;
            chain.push_back(cur);
            const Edge& e = edges[cur];
            // Where two cells meet only at a corner, turning left keeps each
            // cell's loop to itself.
            int in = Direction(e);
            size_t next = edges.size();
            int best = 4;
            auto range = starts.equal_range(key(e.x1, e.y1));
            for (auto it = range.first; it != range.second; ++it) {
                const Edge& c = edges[it->second];
                // The first side stays a candidate although used, so the walk can come back to it
                // and end.
                if (c.used && it->second != first) continue;
                // Arriving upwards (1) where left (2) and right (0) both start, the turns are 1
                // and 3, so left wins with rank 0.
                int turn = (Direction(c) - in + 4) % 4;  // 1 left, 0 straight, 3 right
                int rank = turn == 1 ? 0 : turn == 0 ? 1 : turn == 3 ? 2 : 3;
                if (rank < best) {
                    best = rank;
                    next = it->second;
                }
            }
            if (next == edges.size() || next == first) break;
            cur = next;
        }
        // Corners only: drop points where the direction does not change.
        std::vector<Vec2> loop;
        for (size_t i = 0; i < chain.size(); ++i) {
            // For i = 0 this wraps to the last side, so a loop begun in the middle of a straight
            // run gets no point there.
            const Edge& prev = edges[chain[(i + chain.size() - 1) % chain.size()]];
            const Edge& e = edges[chain[i]];
            if (Direction(prev) != Direction(e)) loop.push_back(Vec2(float(e.x0), float(e.y0)));
        }
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace engine
