// A cut-out made of pieces must show exactly what the whole one showed: every lit pixel of the
// mask in one piece alone, with the background's colour and the mask's alpha, and every piece
// on the same baseline so the player passes behind or in front of all of them at once.
#include <gtest/gtest.h>

#include "rooms/Cutout.h"
#include "rooms/MaskPieces.h"

namespace {

struct LitRect {
    int x0, y0, x1, y1;
    std::uint32_t alpha = 255;
};

constexpr int kMaskWidth = 16 * kMaskPieceCell, kMaskHeight = 12 * kMaskPieceCell;
constexpr int C = kMaskPieceCell;

Canvas MaskOf(const std::vector<LitRect>& lit)
{
    Canvas mask(kMaskWidth, kMaskHeight);
    for (const LitRect& r : lit)
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                mask.Set(x, y, 0xFF000000u | r.alpha);
    return mask;
}

bool MaskLit(const Canvas& mask, int x, int y)
{
    return (mask.At(x, y) & 0xFF) != 0;
}

// Each lit pixel in exactly one box, and each box's outer rows and columns lit somewhere.
void ExpectTightCover(const Canvas& mask, const std::vector<PixelBox>& boxes)
{
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) {
            const auto holding = std::count_if(boxes.begin(), boxes.end(), [&](const PixelBox& b) {
                return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
            });
            ASSERT_LE(holding, 1) << "pieces overlap at " << x << "," << y;
            ASSERT_TRUE(holding == 1 || !MaskLit(mask, x, y)) << "lit pixel " << x << "," << y << " left out";
        }
    for (const PixelBox& b : boxes) {
        bool top = false, bottom = false, left = false, right = false;
        for (int x = b.x0; x < b.x1; ++x) {
            top = top || MaskLit(mask, x, b.y0);
            bottom = bottom || MaskLit(mask, x, b.y1 - 1);
        }
        for (int y = b.y0; y < b.y1; ++y) {
            left = left || MaskLit(mask, b.x0, y);
            right = right || MaskLit(mask, b.x1 - 1, y);
        }
        EXPECT_TRUE(top && bottom && left && right) << "a box is not tight: " << b.x0 << "," << b.y0;
    }
}

struct PiecesCase {
    const char* name;
    std::vector<LitRect> lit;
    std::vector<PixelBox> pieces;
};

void PrintTo(const PiecesCase& c, std::ostream* os)
{
    *os << c.name;
}

class MaskPiecesCase : public testing::TestWithParam<PiecesCase> {};

std::vector<PixelBox> InReadingOrder(std::vector<PixelBox> boxes)
{
    std::sort(boxes.begin(), boxes.end(),
              [](const PixelBox& a, const PixelBox& b) { return std::tie(a.y0, a.x0) < std::tie(b.y0, b.x0); });
    return boxes;
}

TEST_P(MaskPiecesCase, CoverTheLitPixelsTightly)
{
    const Canvas mask = MaskOf(GetParam().lit);
    const std::vector<PixelBox> pieces = MaskPieces(mask, 2000);
    EXPECT_EQ(InReadingOrder(pieces), InReadingOrder(GetParam().pieces));
    ExpectTightCover(mask, pieces);
}

// A beam over posts, the posts flush with its ends: no one cut spares a pixel.
const LitRect kBeam{0, C, 16 * C, 2 * C}, kLeftPost{0, 2 * C, 2 * C, 12 * C}, kRightPost{14 * C, 2 * C, 16 * C, 12 * C};

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskPiecesCase,
    testing::Values(
        PiecesCase{"Nothing", {}, {}}, PiecesCase{"OneBlock", {{50, 60, 150, 160}}, {{50, 60, 150, 160}}},
        PiecesCase{"BeamAndPost", {kBeam, kLeftPost}, {{0, C, 16 * C, 2 * C}, {0, 2 * C, 2 * C, 12 * C}}},
        PiecesCase{"BeamOnTwoPosts",
                   {kBeam, kLeftPost, kRightPost},
                   {{0, C, 16 * C, 2 * C}, {0, 2 * C, 2 * C, 12 * C}, {14 * C, 2 * C, 16 * C, 12 * C}}},
        // The faintest edge of a prop still shows.
        PiecesCase{
            "FaintPost", {kBeam, {0, 2 * C, 2 * C, 12 * C, 1}}, {{0, C, 16 * C, 2 * C}, {0, 2 * C, 2 * C, 12 * C}}},
        PiecesCase{"SideBySide", {{10, 10, 60, 370}, {300, 100, 500, 200}}, {{10, 10, 60, 370}, {300, 100, 500, 200}}},
        PiecesCase{"Ring",
                   {{0, 0, 16 * C, C}, {0, 11 * C, 16 * C, 12 * C}, {0, C, C, 11 * C}, {15 * C, C, 16 * C, 11 * C}},
                   {{0, 0, 16 * C, C}, {0, 11 * C, 16 * C, 12 * C}, {0, C, C, 11 * C}, {15 * C, C, 16 * C, 11 * C}}},
        // Cut in two, this L would spare 1024 pixels: less than a piece costs.
        PiecesCase{
            "SmallL", {{3 * C, 3 * C, 5 * C, 4 * C}, {3 * C, 4 * C, 4 * C, 5 * C}}, {{3 * C, 3 * C, 5 * C, 5 * C}}}),
    [](const testing::TestParamInfo<PiecesCase>& info) { return info.param.name; });

// Looks down the +z axis from 200 above the floor.
const CameraProjection kCutoutView({0, 200, 0}, {0, 200, 1000}, {0, 1, 0});

TEST(CutoutPieces, ShowTheBackgroundUnderTheMaskOnOneBaseline)
{
    Canvas background(kMaskWidth, kMaskHeight), mask = MaskOf({kBeam, kLeftPost, kRightPost});
    for (int y = 0; y < kMaskHeight; ++y)
        for (int x = 0; x < kMaskWidth; ++x) {
            background.Set(x, y, Argb(255, x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
            if (MaskLit(mask, x, y)) mask.Set(x, y, 0xFF000000u | (1 + (x + y) % 255));
        }
    Bounds footprint;
    footprint.Add({-100, 0, 900});
    footprint.Add({100, 250, 1100});
    const std::vector<Cutout> pieces = Cutout::Make(background, mask, footprint, kCutoutView, "Hall 1 Cut 2");
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].overlay.image, "Hall 1 Cut 2 Piece 2.dds");
    EXPECT_EQ(pieces[0].overlay.image, "Hall 1 Cut 2.dds");
    EXPECT_EQ(pieces[2].overlay.image, "Hall 1 Cut 2 Piece 3.dds");
    const auto baseline = static_cast<std::uint32_t>(kCutoutView.ToScreen({-100, 0, 900}).y);
    std::vector<PixelBox> boxes;
    for (const Cutout& piece : pieces) {
        EXPECT_EQ(piece.overlay.baseline, baseline) << piece.overlay.image;
        const int left = static_cast<int>(piece.overlay.x), top = static_cast<int>(piece.overlay.y);
        boxes.push_back({left, top, left + piece.image.Width(), top + piece.image.Height()});
        for (int y = 0; y < piece.image.Height(); ++y)
            for (int x = 0; x < piece.image.Width(); ++x) {
                const std::uint32_t alpha = mask.At(left + x, top + y) & 0xFF;
                ASSERT_EQ(piece.image.At(x, y), (background.At(left + x, top + y) & 0xFFFFFFu) | alpha << 24)
                    << piece.overlay.image << " at " << x << "," << y;
            }
    }
    ExpectTightCover(mask, boxes);
    EXPECT_TRUE(Cutout::Make(background, Canvas(kMaskWidth, kMaskHeight), footprint, kCutoutView, "x").empty());
}

} // namespace
