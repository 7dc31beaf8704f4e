#include "platform/Surface.h"

namespace platform {

Surface::Surface(std::uint32_t width, std::uint32_t height, PixelFormat format, MemoryPool pool)
    : width_(width),
      height_(height),
      format_(format),
      pool_(pool),
      pixels_(static_cast<std::size_t>(width) * height * BytesPerPixel(format))
{}

Surface::Surface(std::uint32_t width, std::uint32_t height, PixelFormat format, MemoryPool pool, DeviceOnly)
    : width_(width),
      height_(height),
      format_(format),
      pool_(pool)
{}

} // namespace platform
