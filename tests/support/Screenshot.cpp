/*
 * Captures the whole X screen to a file, decodes it and keeps one rectangle of it as ARGB pixels
 * for the window tests to examine. Searches and comparisons run over those pixels and clip the
 * requested box to the picture, so the huge default box means all of it. Results come back as a
 * pixel count or as a box that starts empty and grows with each match.
 */
#include "support/Screenshot.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Image.h"
#include "support/ShellCommand.h"

namespace windowtest {

void PixelBox::Include(int x, int y)
{
    left = std::min(left, x);
    top = std::min(top, y);
    // The right and bottom edges are exclusive, so pixel 5 alone gives left 5 and right 6.
    right = std::max(right, x + 1);
    bottom = std::max(bottom, y + 1);
}

void PixelBox::Include(const PixelBox& other)
{
    // An empty box holds placeholder edges, and taking those in would stretch this box to a huge
    // size.
    if (!other.Empty()) {
        Include(other.left, other.top);
        // Steps back to the last pixel inside, because Include adds the one again.
        Include(other.right - 1, other.bottom - 1);
    }
}

PixelBox PixelBox::Grown(int by) const
{
    return Empty() ? *this : PixelBox{left - by, top - by, right + by, bottom + by};
}

std::ostream& operator<<(std::ostream& out, const PixelBox& box)
{
    if (box.Empty()) return out << "(nothing)";
    return out << "(" << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom << ")";
}

std::optional<Screenshot> Screenshot::Take(const std::filesystem::path& file, int left, int top, int width, int height)
{
    if (RunCommand("import -window root '" + file.string() + "'") != 0) return std::nullopt;
    if (const char* keep = std::getenv("KORVATH_SCREENSHOT_DIR"))
        RunCommand("cp '" + file.string() + "' '" + keep + "/'");
    core::Outcome<platform::DecodedImage> decoded = platform::DecodeImageFile(file.string());
    if (!decoded) return std::nullopt;
    const platform::DecodedImage& image = decoded.Value();
    const std::vector<std::uint32_t> screen = platform::ToArgb(image);
    const int screenWidth = static_cast<int>(image.info.width), screenHeight = static_cast<int>(image.info.height);
    // The part must lie wholly on the screen, though it may touch the edge: left 480 and width 800
    // fit a screen 1280 wide.
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > screenWidth || top + height > screenHeight)
        return std::nullopt;
    Screenshot shot;
    shot.width_ = width;
    shot.height_ = height;
    shot.argb_.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = top; y < top + height; ++y) {
        // Rows lie one after another, so on a screen 1280 wide, row 2 and left 10 start at index
        // 2570.
        const auto row = screen.begin() + static_cast<std::ptrdiff_t>(y) * screenWidth + left;
        shot.argb_.insert(shot.argb_.end(), row, row + width);
    }
    return shot;
}

std::uint32_t Screenshot::At(int x, int y) const
{
    // Expects x to be within the width: a larger x would land in the next row, and only an index
    // past the end of the pixels throws.
    return argb_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) |
           0xFF000000u;
}

PixelBox Screenshot::BoxOf(const ColourTest& test, const PixelBox& within) const
{
    PixelBox box;
    for (int y = std::max(within.top, 0); y < std::min(within.bottom, height_); ++y) {
        for (int x = std::max(within.left, 0); x < std::min(within.right, width_); ++x)
            if (test(At(x, y))) box.Include(x, y);
    }
    return box;
}

PixelBox Screenshot::BoxOf(std::uint32_t argb, const PixelBox& within) const
{
    // Both sides have full alpha, so callers may give a colour as plain 0x00RRGGBB.
    return BoxOf([argb](std::uint32_t pixel) { return pixel == (argb | 0xFF000000u); }, within);
}

int Screenshot::CountDifferences(const Screenshot& other, const PixelBox& box) const
{
    int differences = 0;
    // Compares only the area both pictures share, so a difference in size alone adds nothing to
    // the count.
    for (int y = std::max(box.top, 0); y < std::min({box.bottom, height_, other.height_}); ++y)
        for (int x = std::max(box.left, 0); x < std::min({box.right, width_, other.width_}); ++x)
            differences += At(x, y) != other.At(x, y);
    return differences;
}

} // namespace windowtest
