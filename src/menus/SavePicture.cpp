/*
 * Shrinks a rendered frame to the size of a slot's screen and stores it as a PNG beside the slot's
 * file. A request only sets a flag; the next TakeIfWanted turns the back buffer into pixels held
 * in memory, and Write later puts those pixels on disk. An empty pixel vector stands for "no
 * picture" all along this path.
 */
#include "menus/SavePicture.h"

#include <algorithm>
#include <array>

#include "platform/Log.h"
#include "platform/PngFile.h"
#include "platform/RenderDevice.h"

std::vector<std::uint32_t> SavePicture::FromFrame(const std::vector<std::uint32_t>& frame, std::uint32_t width,
                                                  std::uint32_t height)
{
    if (width == 0 || height == 0 || frame.size() != std::size_t{width} * height) return {};
    // The whole width; of the height, the band of the picture's shape around the middle.
    const double scale = static_cast<double>(width) / kWidth;
    // A 1024x768 frame has a scale of about 4.32, so the band is 479.6 rows starting at 144.2, and
    // picture row 0 averages frame rows 144 to 147. A frame too flat for such a band gives its
    // full height, from row 0.
    const double band = std::min<double>(height, kHeight * scale);
    const double top = (height - band) / 2.0;
    std::vector<std::uint32_t> picture(std::size_t{kWidth} * kHeight);
    for (std::uint32_t y = 0; y < kHeight; ++y) {
        const auto y0 = static_cast<std::uint32_t>(top + y * band / kHeight);
        // At least one row is sampled, and below one column, so a frame smaller than the picture
        // repeats pixels instead of averaging none.
        const auto y1 = std::max(y0 + 1, static_cast<std::uint32_t>(top + (y + 1) * band / kHeight));
        for (std::uint32_t x = 0; x < kWidth; ++x) {
            const auto x0 = static_cast<std::uint32_t>(x * scale);
            const auto x1 = std::max(x0 + 1, std::min(width, static_cast<std::uint32_t>((x + 1) * scale)));
            std::array<std::uint64_t, 3> sum{};
            std::uint64_t count = 0;
            for (std::uint32_t sy = y0; sy < std::min(y1, height); ++sy) {
                for (std::uint32_t sx = x0; sx < x1; ++sx) {
                    const std::uint32_t argb = frame[std::size_t{sy} * width + sx];
                    sum[0] += (argb >> 16) & 0xFF;
                    sum[1] += (argb >> 8) & 0xFF;
                    sum[2] += argb & 0xFF;
                    ++count;
                }
            }
            const auto channel = [&](int i) {
                return static_cast<std::uint32_t>(sum[i] / std::max<std::uint64_t>(count, 1));
            };
            picture[std::size_t{y} * kWidth + x] = 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
        }
    }
    return picture;
}

std::filesystem::path SavePicture::FileFor(const std::filesystem::path& slotFile)
{
    std::filesystem::path picture = slotFile;
    return picture.replace_extension(".png");
}

void SavePicture::TakeIfWanted(platform::RenderDevice& device)
{
    if (!wanted_) return;
    // Cleared before the read, so one request takes one frame. A frame of the wrong size leaves no
    // picture rather than the previous one.
    wanted_ = false;
    const platform::DisplayMode mode = device.GetDisplayMode();
    pixels_ = FromFrame(device.ReadBackBuffer(), mode.width, mode.height);
}

bool SavePicture::Write(const std::filesystem::path& file) const
{
    if (!pixels_.empty()) {
        const core::Status written = platform::WritePngFile(file.string(), kWidth, kHeight, pixels_, false);
        if (written) return true;
        platform::LogFileError(file.string(), "no picture for the saved game (" + written.Reason() + ")");
    }
    // Reached without pixels or after a failed write; the error_code form keeps a failing removal
    // from throwing.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return false;
}
