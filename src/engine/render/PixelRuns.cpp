/*
 * Scans a 32-bit surface once and keeps, for each row, the longest opaque, clear and single-colour
 * run; Kind and UniformRows later answer from these without the pixels. With one run kept per
 * sort, the answers lean to caution: a row opaque in columns 0 to 10 and 20 to 25 counts as Mixed
 * for 20 to 25. The surface may be freed once Of returns.
 */
#include "engine/render/PixelRuns.h"

namespace engine {
namespace {

// The longest run of pixels that pass `keep` in one row.
template <class Keep>
void Longest(int w, Keep keep, int& bestX0, int& bestX1) {
    // Stays an empty run when no pixel passes; among equally long runs the first wins.
    bestX0 = bestX1 = 0;
    for (int x = 0; x < w;) {
        if (!keep(x)) {
            ++x;
            continue;
        }
        int start = x;
        while (x < w && keep(x)) ++x;
        if (x - start > bestX1 - bestX0) bestX0 = start, bestX1 = x;
    }
}

}  // namespace

PixelRuns PixelRuns::Of(const SDL_Surface* s) {
    PixelRuns out;
    // Leaves height 0, so that Kind answers Mixed and UniformRows false for whatever is asked.
    if (!s || s->format->BytesPerPixel != 4) return out;
    out.rows_.resize(size_t(s->h));
    out.width_ = s->w;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* px =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        Row& row = out.rows_[size_t(y)];
        Longest(
            s->w, [&](int x) { return (px[x] >> 24) == 0xff; }, row.opaque.x0, row.opaque.x1);
        Longest(
            s->w, [&](int x) { return (px[x] >> 24) == 0; }, row.clear.x0, row.clear.x1);
        // Runs of one colour: each pixel equal to the one before it.
        int best0 = 0, best1 = 0;
        for (int x = 0; x < s->w;) {
            int start = x++;
            while (x < s->w && px[x] == px[start]) ++x;
            if (x - start > best1 - best0) best0 = start, best1 = x;
        }
        row.uniform = {best0, best1};
        // The colour of the longest run, which is the row's colour only over columns that run
        // covers.
        row.colour = s->w > 0 ? px[best0] : 0;
    }
    return out;
}

PixelRuns::Rows PixelRuns::Kind(int y, int h, int x0, int x1) const {
    // Mixed promises nothing, so it is the answer for rows out of range and empty areas too.
    if (y < 0 || h <= 0 || y + h > height() || x0 >= x1) return Rows::Mixed;
    bool clear = true, opaque = true;
    for (int r = y; r < y + h && (clear || opaque); ++r) {
        clear = clear && rows_[size_t(r)].clear.Covers(x0, x1);
        opaque = opaque && rows_[size_t(r)].opaque.Covers(x0, x1);
    }
    return clear ? Rows::Clear : opaque ? Rows::Opaque : Rows::Mixed;
}

bool PixelRuns::UniformRows(const SDL_Rect& r) const {
    if (r.y < 0 || r.h <= 0 || r.y + r.h > height() || r.w <= 0) return false;
    // Rows may differ from one another in colour; each needs only to be even along its own width.
    for (int y = r.y; y < r.y + r.h; ++y)
        if (!rows_[size_t(y)].uniform.Covers(r.x, r.x + r.w)) return false;
    return true;
}

}  // namespace engine
