#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace windowtest {

// A box of pixels, right and bottom exclusive; empty until something is added.
struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;

    bool Empty() const { return right < 0; }
    int Width() const { return Empty() ? 0 : right - left; }
    int Height() const { return Empty() ? 0 : bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Widens the box to take in the pixel, or the other box.
    void Include(int x, int y);
    void Include(const PixelBox& other);
    // The box with `by` more pixels on every side; an empty box stays empty.
    PixelBox Grown(int by) const;
};

// "(left,top)-(right,bottom)", or "(nothing)", for test messages.
std::ostream& operator<<(std::ostream& out, const PixelBox& box);

// A part of the X screen as opaque ARGB pixels, read back from a PNG made by ImageMagick's
// `import`; pixel (0, 0) is the part's top-left corner.
class Screenshot {
public:
    using ColourTest = std::function<bool(std::uint32_t argb)>;

    // The `width` x `height` part of the screen at (left, top), kept in `file`. When
    // KORVATH_SCREENSHOT_DIR is set, the whole screen is copied there for a look by eye.
    static std::optional<Screenshot> Take(const std::filesystem::path& file, int left, int top, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t At(int x, int y) const;
    // The box around every pixel that passes `test`, or every one of `within` that does.
    PixelBox BoxOf(const ColourTest& test, const PixelBox& within = kWhole) const;
    PixelBox BoxOf(std::uint32_t argb, const PixelBox& within = kWhole) const;
    // How many pixels inside `box` differ from the same pixel of `other`.
    int CountDifferences(const Screenshot& other, const PixelBox& box = kWhole) const;

    static constexpr PixelBox kWhole{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> argb_;
};

} // namespace windowtest
