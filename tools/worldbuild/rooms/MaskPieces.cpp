/*
 * Splits the lit part of a mask into boxes so that the pixels drawn plus a fixed cost for each box
 * come out as low as straight cuts allow. The mask is divided into square cells, and
 * GuillotinePlan fills a table with the best plan for each rectangle of cells. Pieces then follows
 * the chosen cuts down from the full grid.
 */
#include "rooms/MaskPieces.h"

#include <algorithm>

namespace {

// An empty box must not take part in the minimum and maximum, or its coordinates would stretch the
// result.
PixelBox Union(const PixelBox& a, const PixelBox& b)
{
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The best plan for every rectangle of grid cells, smaller rectangles first: a rectangle is
// one box, or cut between two of its columns or rows into two rectangles planned already.
class GuillotinePlan {
public:
    GuillotinePlan(const Canvas& mask, std::int64_t pieceCost)
        : columns_((mask.Width() + kMaskPieceCell - 1) / kMaskPieceCell),
          rows_((mask.Height() + kMaskPieceCell - 1) / kMaskPieceCell),
          plans_(static_cast<std::size_t>(columns_) * rows_ * columns_ * rows_)
    {
        // Both halves of a cut have less height or less width than the whole, so this order has
        // them planned before they are read. The table grows with the square of the cell count: a
        // 16 by 12 grid takes 36864 entries.
        for (int h = 1; h <= rows_; ++h)
            for (int w = 1; w <= columns_; ++w)
                for (int y = 0; y + h <= rows_; ++y)
                    for (int x = 0; x + w <= columns_; ++x)
                        Plan({x, y, w, h}, mask, pieceCost);
    }

    std::vector<PixelBox> Pieces() const
    {
        std::vector<PixelBox> pieces;
        if (columns_ > 0 && rows_ > 0) Collect({0, 0, columns_, rows_}, &pieces);
        return pieces;
    }

private:
    struct Cells {
        int x, y, w, h;
    };
    struct Entry {
        PixelBox tight;        // around the lit pixels of the cells
        std::int64_t cost = 0; // of the plan's boxes
        int cut = 0;           // 0: whole; k > 0: before column x + k; k < 0: before row y - k
    };

    Entry& At(const Cells& c) { return plans_[Index(c)]; }
    const Entry& At(const Cells& c) const { return plans_[Index(c)]; }
    std::size_t Index(const Cells& c) const
    {
        return ((static_cast<std::size_t>(c.h - 1) * columns_ + (c.w - 1)) * rows_ + c.y) * columns_ + c.x;
    }

    static PixelBox LitIn(const Canvas& mask, const Cells& c)
    {
        PixelBox lit;
        // The last column and row of cells may stick out past the mask and are clipped to it.
        const int right = std::min(mask.Width(), (c.x + 1) * kMaskPieceCell);
        const int bottom = std::min(mask.Height(), (c.y + 1) * kMaskPieceCell);
        for (int y = c.y * kMaskPieceCell; y < bottom; ++y)
            for (int x = c.x * kMaskPieceCell; x < right; ++x)
                if ((mask.At(x, y) & 0xFF) > 0) lit = Union(lit, {x, y, x + 1, y + 1});
        return lit;
    }

    // The two halves of a cut `k` of `c`.
    static std::pair<Cells, Cells> Halves(const Cells& c, int k)
    {
        // For 4 by 3 cells at the origin, k = 1 gives widths 1 and 3, while k = -1 gives the top
        // row and the two rows below it.
        if (k > 0) return {{c.x, c.y, k, c.h}, {c.x + k, c.y, c.w - k, c.h}};
        return {{c.x, c.y, c.w, -k}, {c.x, c.y - k, c.w, c.h + k}};
    }

    void Plan(const Cells& c, const Canvas& mask, std::int64_t pieceCost)
    {
        Entry entry;
        if (c.w == 1 && c.h == 1) {
            entry.tight = LitIn(mask, c);
        } else {
            // Any cut gives the same union, so the first column or row will do, and pixels are
            // read only for single cells.
            const auto [first, second] = Halves(c, c.w > 1 ? 1 : -1);
            entry.tight = Union(At(first).tight, At(second).tight);
        }
        // Empty rectangles cost nothing, so cutting away unlit space adds no piece cost.
        entry.cost = entry.tight.Empty() ? 0 : entry.tight.Area() + pieceCost;
        for (int k = 1 - c.h; k < c.w; ++k) {
            if (k == 0) continue;
            const auto [first, second] = Halves(c, k);
            const std::int64_t cost = At(first).cost + At(second).cost;
            // A cut must be strictly cheaper, so a tie stays whole. With a piece cost of 32768,
            // two lit areas of 10000 pixels cost 85536 apart: a common box of 50000 pixels (82768)
            // stays whole, one of 60000 (92768) is cut.
            if (cost < entry.cost) {
                entry.cost = cost;
                entry.cut = k;
            }
        }
        At(c) = entry;
    }

    void Collect(const Cells& c, std::vector<PixelBox>* pieces) const
    {
        const Entry& entry = At(c);
        if (entry.cut == 0) {
            if (!entry.tight.Empty()) pieces->push_back(entry.tight);
            return;
        }
        // The left or upper half is collected first, which fixes the order of the boxes and so the
        // numbers in the cut-outs' file names.
        const auto [first, second] = Halves(c, entry.cut);
        Collect(first, pieces);
        Collect(second, pieces);
    }

    // These must stay declared before plans_, whose size is computed from them during
    // construction.
    int columns_, rows_;
    std::vector<Entry> plans_;
};

} // namespace

std::vector<PixelBox> MaskPieces(const Canvas& mask, std::int64_t pieceCost)
{
    return GuillotinePlan(mask, pieceCost).Pieces();
}
