#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

// Facts about the rows of a texture's pixels, so a copy of part of it can be
// made cheaper on SDL's software renderer without changing what it shows:
// rows that are clear need no copy, opaque ones need no blending, and a part
// whose rows are each of one colour can be stretched in height only.
// Each row keeps its longest run of opaque, of clear and of equal pixels.
class PixelRuns {
  public:
    enum class Rows { Clear, Opaque, Mixed };

    static PixelRuns Of(const SDL_Surface* argb8888);

    int width() const { return width_; }
    int height() const { return int(rows_.size()); }
    // What the pixels of rows [y, y + h) hold between columns x0 and x1.
    Rows Kind(int y, int h, int x0, int x1) const;
    // Every row of r is one colour (the columns of r are all alike).
    bool UniformRows(const SDL_Rect& r) const;
    // The colour of row y where UniformRows holds for it.
    Uint32 RowColour(int y) const { return rows_[size_t(y)].colour; }

  private:
    struct Span {
        int x0 = 0, x1 = 0;
        bool Covers(int a, int b) const { return x0 <= a && b <= x1; }
    };
    struct Row {
        Span opaque, clear, uniform;
        Uint32 colour = 0;
    };
    std::vector<Row> rows_;
    int width_ = 0;
};

}  // namespace engine
