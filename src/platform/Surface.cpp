#include "platform/Surface.h"

#include <atomic>

namespace platform {

namespace {

// Every surface starts its versions in a range of its own (writers count up from there), so a
// version names one content of one surface: a surface made at a freed one's address never
// matches a copy a backend cached of the old one.
std::uint64_t FirstVersion()
{
    static std::atomic<std::uint64_t> surfaces{0};
    return ++surfaces << 32;
}

} // namespace

Surface::Surface(std::uint32_t width, std::uint32_t height, PixelFormat format, MemoryPool pool)
    : width_(width),
      height_(height),
      format_(format),
      pool_(pool),
      pixels_(static_cast<std::size_t>(width) * height * BytesPerPixel(format)),
      version_(FirstVersion())
{}

Surface::Surface(std::uint32_t width, std::uint32_t height, PixelFormat format, MemoryPool pool, DeviceOnly)
    : width_(width),
      height_(height),
      format_(format),
      pool_(pool),
      version_(FirstVersion())
{}

} // namespace platform
