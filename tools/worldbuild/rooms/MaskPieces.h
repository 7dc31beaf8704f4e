#pragma once

#include <cstdint>
#include <vector>

#include "interface/Canvas.h"

// Pixels [x0, x1) x [y0, y1) of a picture; empty when x0 >= x1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    std::int64_t Area() const { return Empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * (y1 - y0); }
    bool operator==(const PixelBox&) const = default;
};

// Pieces cut along this grid: finer costs the search more than it spares.
inline constexpr int kMaskPieceCell = 32;

// Boxes that hold every pixel a mask lights (low byte non-zero), no two overlapping, each tight
// around the lit pixels inside it; none when nothing is lit. Of all the ways to cut the mask
// in two again and again along the grid, the one whose boxes' pixels, with `pieceCost` more for
// each box, add up least: a frame of posts and a beam spans the picture but lights little of
// it, and on a software GL every blended pixel costs, lit or not.
std::vector<PixelBox> MaskPieces(const Canvas& mask, std::int64_t pieceCost);
